#include "ui/settings/CSettingTimezone.h"

#include "app/TimeZoneCombo.h"
#include "platform/ColorRef.h"
#include "ui/controls/CMyBitmapButton.h"
#include "ui/controls/CMyBitmapCombobox.h"

namespace velunor {

namespace {

constexpr int kBackgroundChinese = 197;
constexpr int kBackgroundEnglish = 198;
constexpr int kCheckBoxStrip = 142;
constexpr int kZoneComboFace = 205;
// This face strip keys out orange-red, not the usual pure red.
constexpr COLORREF kZoneComboKey = 0x0045FF;
constexpr QPoint kDstBoxPos(345, 42);
constexpr QPoint kZoneComboPos(118, 35);

}  // namespace

CSettingTimezone::CSettingTimezone(QWidget* parent, const ISystemZone& zone)
    : SkinnedPage(parent), zone_(zone), zoneCombo_(new CMyBitmapCombobox(this)), dstBox_(new CMyBitmapButton(this))
{
    dstBox_->setObjectName(QStringLiteral("dstBox"));
    dstBox_->SetSkin(kCheckBoxStrip, kColorKeyRed, true, true);
    dstBox_->move(kDstBoxPos);
    zoneCombo_->setObjectName(QStringLiteral("zoneCombo"));
    zoneCombo_->SetTextColors(0xF0F0F0, 0x808080);
    zoneCombo_->SetTextMargins(20, 0, 30, 0);
    zoneCombo_->SetSkin(kZoneComboFace, kZoneComboKey);
    zoneCombo_->move(kZoneComboPos);
    zoneCombo_->show();
    connect(dstBox_, &CMyBitmapButton::clicked, this, [this] { dstBox_->SetChecked(!dstBox_->IsChecked()); });
}

void CSettingTimezone::ShowSettings(tAppSettings* settings)
{
    settings_ = settings;
    if (!settings_)
        return;
    selection_ = settings_->nSelTimeZoneIndex;
    dstBox_->SetChecked(settings_->bDST);
}

void CSettingTimezone::ApplyLanguage(int language)
{
    SetBackground(language == 1 ? kBackgroundChinese : kBackgroundEnglish);
    FillTimeZoneCombo(*zoneCombo_, language, selection_, zone_);
    update();
}

void CSettingTimezone::CollectSettings()
{
    if (!settings_)
        return;
    // The row goes through 16 bits unsigned, so "no selection" is stored as 65535, a value that
    // asks for detection the next time the zone is applied.
    settings_->nSelTimeZoneIndex = static_cast<uint16_t>(zoneCombo_->currentIndex());
    settings_->bDST = dstBox_->IsChecked();
}

}  // namespace velunor
