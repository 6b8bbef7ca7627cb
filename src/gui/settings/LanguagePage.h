#pragma once
// Third page of the settings dialog: English or Simplified Chinese. A choice is only reported
// (languageChosen); it takes effect when the dialog ends with OK.
#include "core/settings/AppSettings.h"
#include "gui/skin/SkinnedPage.h"

#include <vector>

namespace velunor {

class SkinnedComboBox;

class LanguagePage final : public SkinnedPage {
    Q_OBJECT
public:
    explicit LanguagePage(QWidget* parent = nullptr);

    // Selects the record's language in the combo; reports nothing.
    void showSettings(AppSettings* settings);
    void applyLanguage(Language language);
    // Its controls in the order Tab walks them.
    std::vector<QWidget*> tabStops() const;

signals:
    void languageChosen(Language language);

private:
    void onLanguageSelected(int index);

    SkinnedComboBox* languageCombo_;
    AppSettings* settings_ = nullptr;
};

}  // namespace velunor
