/*
 * Keeps the server lines together with a selected index that is -1 or a valid line after every
 * operation. Adding and editing first look for the name with find(), and a hit moves the selection
 * instead of changing the list. Lists taken over whole by assign() or restoreDefaults() are not
 * searched for duplicates.
 */
#include "core/settings/ServerListEditor.h"

#include "core/settings/ServerEntryText.h"

#include <QString>

namespace velunor {

namespace {

// The same host whether or not one of the two lines carries the NTS mark.
bool sameName(const std::string& a, const std::string& b)
{
    // Host names may hold non-ASCII letters; compare them as text, not as bytes.
    const auto text = [](const std::string& line) {
        // The view points into line, which outlives it here; fromUtf8() then makes its own copy.
        const std::string_view name = splitServerEntry(line).name;
        return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    };
    return text(a).compare(text(b), Qt::CaseInsensitive) == 0;
}

}  // namespace

void ServerListEditor::select(int line)
{
    selected_ = (line >= 0 && line < static_cast<int>(lines_.size())) ? line : -1;
}

void ServerListEditor::assign(std::vector<std::string> lines)
{
    lines_ = std::move(lines);
    selected_ = -1;
}

std::vector<std::string> ServerListEditor::splitListText(const std::string& text)
{
    std::vector<std::string> pieces;
    size_t start = 0;
    while (start <= text.size()) {
        size_t end = text.find(';', start);
        if (end == std::string::npos)
            end = text.size();
        // Skips empty pieces: "a;;b" gives "a" and "b". After the last piece start becomes size +
        // 1, which ends the loop.
        if (end > start)
            pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return pieces;
}

std::string ServerListEditor::joinedText() const
{
    std::string text;
    for (size_t i = 0; i < lines_.size(); ++i) {
        if (i > 0)
            text += ';';
        text += lines_[i];
    }
    return text;
}

int ServerListEditor::find(const std::string& name, int except) const
{
    for (int i = 0; i < static_cast<int>(lines_.size()); ++i) {
        // The default except of -1 equals no index, so every line is searched.
        if (i != except && sameName(lines_[i], name))
            return i;
    }
    return -1;
}

ServerListEditor::Outcome ServerListEditor::add(const std::string& name)
{
    if (const int existing = find(name); existing >= 0) {
        selected_ = existing;
        return Outcome::SelectedExisting;
    }
    lines_.push_back(name);
    selected_ = static_cast<int>(lines_.size()) - 1;
    return Outcome::Changed;
}

ServerListEditor::Outcome ServerListEditor::editSelected(const std::string& name)
{
    if (selected_ < 0)
        return Outcome::SelectedExisting;
    // The selected line is left out of the search, so changing only its case or mark, as from
    // "a.org" to "nts a.org", counts as an edit and not as a duplicate.
    if (const int existing = find(name, selected_); existing >= 0) {
        selected_ = existing;
        return Outcome::SelectedExisting;
    }
    lines_[selected_] = name;
    return Outcome::Changed;
}

bool ServerListEditor::deleteSelected()
{
    if (selected_ < 0)
        return false;
    lines_.erase(lines_.begin() + selected_);
    const int count = static_cast<int>(lines_.size());
    if (selected_ >= count)
        selected_ = count - 1;  // -1 once the list is empty
    return true;
}

void ServerListEditor::restoreDefaults(std::vector<std::string> defaults)
{
    // Taken as a copy, because the list it comes from is replaced before the search.
    const std::string remembered = selected_ >= 0 ? lines_[selected_] : std::string();
    const bool hadSelection = selected_ >= 0;
    lines_ = std::move(defaults);
    selected_ = -1;
    if (hadSelection)
        selected_ = find(remembered);
    // On an empty default list select(0) is out of range and leaves -1.
    if (selected_ < 0)
        select(0);
}

}  // namespace velunor
