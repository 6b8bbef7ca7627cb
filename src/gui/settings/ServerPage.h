#pragma once
// Second page of the settings dialog: the NTP host names, either the user's own list or the
// built-in default table, with add, Edit, Delete and the dialog's Restore. Every change that
// takes effect makes the list the user's own; the selected line becomes the stored server index.
#include "core/settings/AppSettings.h"
#include "core/settings/ServerListEditor.h"
#include "gui/skin/SkinnedPage.h"

#include <vector>

namespace velunor {

class SkinnedButton;
class SkinnedListBox;

class ServerPage final : public SkinnedPage {
    Q_OBJECT
public:
    explicit ServerPage(QWidget* parent = nullptr);

    // Keeps the record (not owned) and fills the list from it.
    void showSettings(AppSettings* settings);
    // The three button skins of the language; background and list stay.
    void applyLanguage(Language language);
    // The selection into the record; for a user list also the list text. The dialog's owner
    // saves the record (the settings store is the profile's one writer).
    void collectSettings();
    // Back to the default table (the dialog's Restore button).
    void restoreDefaults();
    // set by restoreDefaults and never cleared: the dialog then saves -1 as the server index.
    bool restored() const { return restored_; }

    void addServer();
    void editServer();
    void deleteServer();

    // Its controls in the order Tab walks them: the list, then the buttons beside it from the top.
    std::vector<QWidget*> tabStops() const;

private:
    Language language() const;
    // The list widget is what the user selects in; the editor holds the lines.
    void takeSelectionFromList();
    void showLines();
    void markUserList();

    SkinnedListBox* serverList_;
    SkinnedButton* editButton_;
    SkinnedButton* deleteButton_;
    SkinnedButton* addButton_;
    ServerListEditor editor_;
    bool restored_ = false;
    AppSettings* settings_ = nullptr;
};

}  // namespace velunor
