#pragma once
// What assistive technology is told about a window, read through QAccessible as a screen reader's
// bridge reads it: every showing object under the window, in tree order, with its role, name,
// states and actions. Widgets are known by their object names; an object without one (a tab of a
// tab bar) by its parent's name and its place.
#include <QAccessible>
#include <QAccessibleInterface>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velunor::test {

struct AccessibleNode {
    std::string id;
    QAccessible::Role role;
    std::string name;
    QAccessible::State state;
    QStringList actions;
    int childCount;
};

inline std::string accessibleId(QAccessibleInterface& node, const std::string& parentId, int index)
{
    if (QObject* object = node.object(); object && !object->objectName().isEmpty())
        return object->objectName().toStdString();
    return parentId + "#" + std::to_string(index);
}

inline void collectAccessible(QAccessibleInterface& node, const std::string& id, std::vector<AccessibleNode>& into)
{
    const QAccessibleActionInterface* actions = node.actionInterface();
    into.push_back({id, node.role(), node.text(QAccessible::Name).toStdString(), node.state(),
                    actions ? actions->actionNames() : QStringList(), node.childCount()});
    for (int i = 0; i < node.childCount(); ++i) {
        QAccessibleInterface* child = node.child(i);
        if (!child || child->state().invisible)
            continue;
        collectAccessible(*child, accessibleId(*child, id, i), into);
    }
}

inline std::vector<AccessibleNode> accessibleTree(QWidget& window)
{
    std::vector<AccessibleNode> nodes;
    if (QAccessibleInterface* root = QAccessible::queryAccessibleInterface(&window))
        collectAccessible(*root, window.objectName().toStdString(), nodes);
    return nodes;
}

inline const AccessibleNode* findAccessible(const std::vector<AccessibleNode>& nodes, const std::string& id)
{
    for (const AccessibleNode& node : nodes) {
        if (node.id == id)
            return &node;
    }
    return nullptr;
}

// One row of a window's table: what a control must show in each language.
struct ExpectedControl {
    std::string id;
    QAccessible::Role role;
    std::string english;
    std::string chinese;
    bool focusable;
};

// Every control of the table shows with its role, its name in the language and its focus policy;
// and nothing the user meets (whatever takes the focus, or shows with no children) is a bare
// client area or goes without a name.
inline testing::AssertionResult matchesTable(const std::vector<AccessibleNode>& nodes,
                                             const std::vector<ExpectedControl>& table, bool chinese)
{
    for (const ExpectedControl& row : table) {
        const AccessibleNode* node = findAccessible(nodes, row.id);
        if (!node)
            return testing::AssertionFailure() << row.id << " is not shown";
        const std::string& name = chinese ? row.chinese : row.english;
        if (node->role != row.role || node->name != name || bool(node->state.focusable) != row.focusable)
            return testing::AssertionFailure()
                   << row.id << ": role 0x" << std::hex << int(node->role) << std::dec << ", name \"" << node->name
                   << "\", focusable " << bool(node->state.focusable) << "; wanted role 0x" << std::hex
                   << int(row.role) << std::dec << ", \"" << name << "\", " << row.focusable;
    }
    for (const AccessibleNode& node : nodes) {
        // A container is passed through; so is a tab list, whose focus is on its named tabs.
        if ((!node.state.focusable && node.childCount > 0) || node.role == QAccessible::PageTabList)
            continue;
        if (node.role == QAccessible::Client || node.role == QAccessible::Pane || node.role == QAccessible::Grouping)
            return testing::AssertionFailure() << node.id << " shows as a bare area (role 0x" << std::hex
                                               << int(node.role) << ")";
        if (node.name.empty())
            return testing::AssertionFailure() << node.id << " has no name";
    }
    return testing::AssertionSuccess();
}

}  // namespace velunor::test
