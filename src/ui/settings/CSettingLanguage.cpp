/*
 * Offers two languages in a skinned combo and passes a pick on without acting on it.
 * OnLanguageSelected posts 0 or 1 to the target given by SetMessageTarget; the page's own look
 * changes only when ApplyLanguage is called.
 */
#include "ui/settings/CSettingLanguage.h"

#include "platform/ColorRef.h"
#include "platform/Messages.h"
#include "ui/controls/CMyBitmapCombobox.h"
#include "ui/settings/LanguageNames.h"

namespace velunor {

namespace {

constexpr int kBackgroundChinese = 192;
constexpr int kBackgroundEnglish = 195;
constexpr int kLanguageComboFace = 206;
constexpr QPoint kLanguageComboPos(140, 35);

}  // namespace

CSettingLanguage::CSettingLanguage(QWidget* parent) : SkinnedPage(parent), languageCombo_(new CMyBitmapCombobox(this))
{
    languageCombo_->setObjectName(QStringLiteral("languageCombo"));
    languageCombo_->SetTextColors(0xF0F0F0, 0x808080);
    languageCombo_->SetTextMargins(20, 0, 30, 0);
    languageCombo_->SetSkin(kLanguageComboFace, kColorKeyRed);
    languageCombo_->move(kLanguageComboPos);
    languageCombo_->show();
    AddLanguageNames(*languageCombo_);
    languageCombo_->setCurrentIndex(0);
    // Connected last, so filling the combo and selecting row 0 above cannot post a message.
    connect(languageCombo_, &CMyBitmapCombobox::selChange, this, &CSettingLanguage::OnLanguageSelected);
}

void CSettingLanguage::ShowSettings(tAppSettings* settings)
{
    settings_ = settings;
    // A null record leaves the combo as it was; any nonzero index selects row 1.
    if (settings_)
        languageCombo_->setCurrentIndex(settings_->nSelLanguageIndex != 0 ? 1 : 0);
}

void CSettingLanguage::ApplyLanguage(int language)
{
    SetBackground(language == 1 ? kBackgroundChinese : kBackgroundEnglish);
    update();
}

void CSettingLanguage::OnLanguageSelected(int index)
{
    if (dialog_)
        dialog_->PostMessage(WM_LANGUAGE_CHOSEN, index != 0 ? 1 : 0, 0);
}

}  // namespace velunor
