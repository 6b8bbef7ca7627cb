#pragma once
// Second page of the settings dialog: the NTP host names, either the user's own list or the
// built-in default table, with Add, Edit, Delete and the dialog's Restore. Every change that
// takes effect makes the list the user's own; the selected line becomes the stored server index.
#include "app/AppSettings.h"
#include "ui/settings/ServerListEditor.h"
#include "ui/settings/SkinnedPage.h"

namespace velunor {

class CMyBitmapButton;
class CMyBitmapListBox;

class CSettingNTPServer final : public SkinnedPage {
    Q_OBJECT
public:
    explicit CSettingNTPServer(QWidget* parent = nullptr);

    // Keeps the record (not owned) and fills the list from it.
    void ShowSettings(tAppSettings* settings);
    // The three button skins of the language; background and list stay.
    void ApplyLanguage(int language);
    // The selection into the record; for a user list also the list text, and the profile is saved.
    void CollectSettings();
    // Back to the default table (the dialog's Restore button).
    void RestoreDefaults();
    // Set by RestoreDefaults and never cleared: the dialog then saves -1 as the server index.
    bool Restored() const { return restored_; }

    void AddServer();
    void EditServer();
    void DeleteServer();

private:
    int Language() const;
    // The list widget is what the user selects in; the editor holds the lines.
    void TakeSelectionFromList();
    void ShowLines();
    void MarkUserList();

    CMyBitmapListBox* serverList_;
    CMyBitmapButton* editButton_;
    CMyBitmapButton* deleteButton_;
    CMyBitmapButton* addButton_;
    ServerListEditor editor_;
    bool restored_ = false;
    tAppSettings* settings_ = nullptr;
};

}  // namespace velunor
