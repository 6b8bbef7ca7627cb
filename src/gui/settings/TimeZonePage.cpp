/*
 * Lets the user pick a row of the zone combo and tick a daylight-saving box, working on a settings
 * record that the owner keeps alive. The order of calls matters: showSettings remembers the row,
 * applyLanguage then fills the combo with that row to select, and collectSettings reads the
 * controls back. A tick or a new row stays in the controls until then.
 */
#include "gui/settings/TimeZonePage.h"

#include "core/zones/TimeZoneCombo.h"
#include "core/skin/SkinPalette.h"
#include "core/skin/BitmapInLanguage.h"
#include "gui/skin/AccessibleNames.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/SkinnedComboBox.h"

namespace velunor {

namespace {

constexpr QPoint kDstBoxPos(345, 42);
constexpr QPoint kZoneComboPos(118, 35);

}  // namespace

TimeZonePage::TimeZonePage(QWidget* parent, const ISystemZone& zone)
    : SkinnedPage(parent), zone_(zone), zoneCombo_(new SkinnedComboBox(this)), dstBox_(new SkinnedButton(this))
{
    dstBox_->setObjectName(QStringLiteral("dstBox"));
    dstBox_->setSkin(Bitmap::CheckBox, velunor::palette::kKeyRed, true, true);
    dstBox_->move(kDstBoxPos);
    zoneCombo_->setObjectName(QStringLiteral("zoneCombo"));
    zoneCombo_->setTextColors(velunor::palette::kControlText, velunor::palette::kControlTextDisabled);
    zoneCombo_->setTextMargins(20, 0, 30, 0);
    zoneCombo_->setSkin(Bitmap::ZoneCombo, velunor::palette::kKeyComboFace);
    zoneCombo_->move(kZoneComboPos);
    zoneCombo_->show();
    // The click handler turns the mark over itself; the record's dst follows only in
    // collectSettings.
    connect(dstBox_, &SkinnedButton::clicked, this, [this] { dstBox_->setChecked(!dstBox_->isChecked()); });
}

void TimeZonePage::showSettings(AppSettings* settings)
{
    settings_ = settings;
    if (!settings_)
        return;
    // Only remembered here, since the combo gets its rows in applyLanguage; called the other way
    // round, the first fill would still be given the initial -1.
    selection_ = settings_->zoneRow;
    dstBox_->setChecked(settings_->dst);
}

void TimeZonePage::applyLanguage(Language language)
{
    setBackground(inLanguage(Bitmap::TimeZonePageEnglish, language));
    fillTimeZoneCombo(*zoneCombo_, language, selection_, zone_);
    nameByCaptions({{zoneCombo_, Caption::TimeZone}, {dstBox_, Caption::DaylightSaving}}, language);
    update();
}

std::vector<QWidget*> TimeZonePage::tabStops() const { return {zoneCombo_, dstBox_}; }

void TimeZonePage::collectSettings()
{
    if (!settings_)
        return;
    // The row goes through 16 bits unsigned, so "no selection" is stored as 65535, a value that
    // asks for detection the next time the zone is applied.
    settings_->zoneRow = static_cast<uint16_t>(zoneCombo_->currentIndex());
    settings_->dst = dstBox_->isChecked();
}

}  // namespace velunor
