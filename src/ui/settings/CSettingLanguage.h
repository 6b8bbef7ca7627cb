#pragma once
// Third page of the settings dialog: English or Simplified Chinese. A choice is only reported
// (WM_LANGUAGE_CHOSEN, posted to the dialog); it takes effect when the dialog ends with OK.
#include "app/AppSettings.h"
#include "platform/MessageTarget.h"
#include "ui/settings/SkinnedPage.h"

namespace velunor {

class CMyBitmapCombobox;

class CSettingLanguage final : public SkinnedPage {
    Q_OBJECT
public:
    explicit CSettingLanguage(QWidget* parent = nullptr);

    // Where the choice is posted: the settings dialog. None: choices go nowhere.
    void SetMessageTarget(IMessageTarget* dialog) { dialog_ = dialog; }
    // Selects the record's language in the combo; posts nothing.
    void ShowSettings(tAppSettings* settings);
    void ApplyLanguage(int language);

private:
    void OnLanguageSelected(int index);

    CMyBitmapCombobox* languageCombo_;
    tAppSettings* settings_ = nullptr;
    IMessageTarget* dialog_ = nullptr;
};

}  // namespace velunor
