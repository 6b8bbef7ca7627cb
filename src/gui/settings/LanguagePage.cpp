/*
 * Offers the languages in a combo and turns the user's choice into a languageChosen signal.
 * showSettings() keeps a pointer to the caller's record and selects its language;
 * onLanguageSelected() goes the other way and leaves the record unchanged. Both rely on the index
 * order set by addLanguageNames().
 */
#include "gui/settings/LanguagePage.h"

#include "core/skin/SkinPalette.h"
#include "core/skin/BitmapInLanguage.h"
#include "gui/skin/AccessibleNames.h"
#include "gui/skin/SkinnedComboBox.h"
#include "gui/settings/LanguageNames.h"

namespace velunor {

namespace {

constexpr QPoint kLanguageComboPos(140, 35);

}  // namespace

LanguagePage::LanguagePage(QWidget* parent) : SkinnedPage(parent), languageCombo_(new SkinnedComboBox(this))
{
    languageCombo_->setObjectName(QStringLiteral("languageCombo"));
    languageCombo_->setTextColors(velunor::palette::kControlText, velunor::palette::kControlTextDisabled);
    languageCombo_->setTextMargins(20, 0, 30, 0);
    languageCombo_->setSkin(Bitmap::LanguageCombo, velunor::palette::kKeyRed);
    languageCombo_->move(kLanguageComboPos);
    languageCombo_->show();
    addLanguageNames(*languageCombo_);
    languageCombo_->setCurrentIndex(0);
    // activated comes only from a user's choice, not from setCurrentIndex(), so showSettings() can
    // select a language without a report.
    connect(languageCombo_, &SkinnedComboBox::activated, this, &LanguagePage::onLanguageSelected);
}

void LanguagePage::showSettings(AppSettings* settings)
{
    settings_ = settings;
    // Without a record the combo keeps its present item.
    if (settings_)
        languageCombo_->setCurrentIndex(settings_->language == Language::Chinese ? 1 : 0);
}

void LanguagePage::applyLanguage(Language language)
{
    setBackground(inLanguage(Bitmap::LanguagePageEnglish, language));
    nameByCaptions({{languageCombo_, Caption::Language}}, language);
    update();
}

std::vector<QWidget*> LanguagePage::tabStops() const { return {languageCombo_}; }

void LanguagePage::onLanguageSelected(int index)
{
    emit languageChosen(index != 0 ? Language::Chinese : Language::English);
}

}  // namespace velunor
