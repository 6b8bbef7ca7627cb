#pragma once
// The server page's list of host names and its selected line, with the rules for adding,
// editing, deleting and restoring names. A line is a list entry as the profile spells it (a name,
// or a name with the NTS mark, see ServerEntryText). Names are compared without regard to case
// or mark, so the list never holds the same host twice through an edit.
#include <string>
#include <vector>

namespace velunor {

class ServerListEditor {
public:
    // What a name operation did: changed the list, or selected a line that already held the name.
    enum class Outcome { Changed, SelectedExisting };

    const std::vector<std::string>& lines() const { return lines_; }
    int selected() const { return selected_; }
    // Selects a line; anything outside the list clears the selection.
    void select(int line);

    // Replaces the list; nothing is selected afterwards.
    void assign(std::vector<std::string> lines);
    // Every non-empty piece of a ";"-joined list text, in order.
    static std::vector<std::string> splitListText(const std::string& text);
    // The lines joined with ";" between them.
    std::string joinedText() const;

    // The first line equal to name regardless of case, skipping line `except`; -1 when none.
    int find(const std::string& name, int except = -1) const;

    // Appends name and selects it, unless a line already holds it: then that line is selected.
    Outcome add(const std::string& name);
    // Puts name in place of the selected line, unless another line holds it: then that line is
    // selected and the edited one stays. Does nothing without a selection (returns
    // SelectedExisting so that the caller changes nothing).
    Outcome editSelected(const std::string& name);
    // Deletes the selected line and selects the line now at its place, or the new last line.
    // False when nothing was selected.
    bool deleteSelected();
    // Loads the default names and selects the line equal to the previously selected text
    // (regardless of case), else line 0.
    void restoreDefaults(std::vector<std::string> defaults);

private:
    std::vector<std::string> lines_;
    int selected_ = -1;
};

}  // namespace velunor
