#pragma once
// The server page's list of host names and its selected line, with the rules for adding,
// editing, deleting and restoring names. Names are compared without regard to case, so the
// list never holds the same host twice through an edit.
#include <string>
#include <vector>

namespace velunor {

class ServerListEditor {
public:
    // What a name operation did: changed the list, or selected a line that already held the name.
    enum class Outcome { Changed, SelectedExisting };

    const std::vector<std::string>& Lines() const { return lines_; }
    int Selected() const { return selected_; }
    // Selects a line; anything outside the list clears the selection.
    void Select(int line);

    // Replaces the list; nothing is selected afterwards.
    void Assign(std::vector<std::string> lines);
    // Every non-empty piece of a ";"-joined list text, in order.
    static std::vector<std::string> SplitListText(const std::string& text);
    // The lines joined with ";" between them.
    std::string JoinedText() const;

    // The first line equal to name regardless of case, skipping line `except`; -1 when none.
    int Find(const std::string& name, int except = -1) const;

    // Appends name and selects it, unless a line already holds it: then that line is selected.
    Outcome Add(const std::string& name);
    // Puts name in place of the selected line, unless another line holds it: then that line is
    // selected and the edited one stays. Does nothing without a selection (returns
    // SelectedExisting so that the caller changes nothing).
    Outcome EditSelected(const std::string& name);
    // Deletes the selected line and selects the line now at its place, or the new last line.
    // False when nothing was selected.
    bool DeleteSelected();
    // Loads the default names and selects the line equal to the previously selected text
    // (regardless of case), else line 0.
    void RestoreDefaults(std::vector<std::string> defaults);

private:
    std::vector<std::string> lines_;
    int selected_ = -1;
};

}  // namespace velunor
