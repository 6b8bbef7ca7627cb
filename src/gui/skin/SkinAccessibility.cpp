/*
 * Gives Qt a factory that picks an accessible interface for a skinned control by its type, or for
 * another widget by a role stored on it as a dynamic property. setAccessibleRole() writes that
 * property and skinnedInterface() reads it back when Qt asks about the object.
 */
#include "gui/skin/SkinAccessibility.h"

#include "gui/skin/AccessibleButton.h"
#include "gui/skin/AccessibleComboBox.h"
#include "gui/skin/AccessibleLink.h"
#include "gui/skin/AccessibleTabBar.h"
#include "gui/skin/AccessibleValue.h"
#include "gui/skin/HyperLink.h"
#include "gui/skin/NumberEdit.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/SkinnedComboBox.h"
#include "gui/skin/SkinnedProgressBar.h"
#include "gui/skin/SkinnedTabBar.h"

#include <QAccessibleWidget>
#include <QWidget>

namespace velunor {
namespace {

constexpr const char* kRoleProperty = "velunorAccessibleRole";

// Asked for each class of an object from the most derived one up; answering for the object's own
// class keeps the standard widgets' interfaces from being chosen first.
QAccessibleInterface* skinnedInterface(const QString& className, QObject* object)
{
    // A class derived from SkinnedButton passes under its own name and still matches the cast
    // below; a call with a base class's name gets null.
    if (!object || !object->isWidgetType() || className != QLatin1String(object->metaObject()->className()))
        return nullptr;
    if (auto* button = qobject_cast<SkinnedButton*>(object))
        return new AccessibleButton(button);
    if (auto* tabs = qobject_cast<SkinnedTabBar*>(object))
        return new AccessibleTabBar(tabs);
    if (auto* combo = qobject_cast<SkinnedComboBox*>(object))
        return new AccessibleComboBox(combo);
    // The fourth function, which sets the value in the spin box below, stays empty here: progress
    // is only read.
    if (auto* progress = qobject_cast<SkinnedProgressBar*>(object))
        return new AccessibleValue(progress, QAccessible::ProgressBar,
                                   {[progress] { return progress->value(); }, [progress] { return progress->minimum(); },
                                    [progress] { return progress->maximum(); }, {}});
    if (auto* link = qobject_cast<HyperLink*>(object))
        return new AccessibleLink(link);
    // Set through the field's own rules, as typed digits are.
    if (auto* edit = qobject_cast<NumberEdit*>(object))
        return new AccessibleValue(edit, QAccessible::SpinBox,
                                   {[edit] { return int(edit->value()); }, [edit] { return int(edit->minimum()); },
                                    [edit] { return int(edit->maximum()); },
                                    [edit](int value) { edit->setText(QString::number(value)); }});
    // Looked up last, so a role set on one of the controls above does not replace its interface.
    // The cast below relies on the isWidgetType() test.
    if (const QVariant role = object->property(kRoleProperty); role.isValid())
        return new QAccessibleWidget(static_cast<QWidget*>(object), QAccessible::Role(role.toInt()));
    // Null lets Qt go on to its other factories and base classes.
    return nullptr;
}

}  // namespace

void installSkinAccessibility()
{
    // The initialiser of a local static runs once, so later calls register nothing.
    static const bool installed = [] {
        QAccessible::installFactory(skinnedInterface);
        return true;
    }();
    Q_UNUSED(installed);
}

void setAccessibleRole(QWidget& widget, QAccessible::Role role)
{
    // A plain widget may get its role before any skinned control exists, so the factory is
    // installed here too.
    installSkinAccessibility();
    widget.setProperty(kRoleProperty, int(role));
}

}  // namespace velunor
