#pragma once
// First page of the settings dialog: the zone of the table and the daylight-saving hour.
// It shows the dialog's settings copy and writes the choice back only when asked (on OK).
#include "app/AppSettings.h"
#include "platform/SystemZone.h"
#include "ui/settings/SkinnedPage.h"

namespace velunor {

class CMyBitmapButton;
class CMyBitmapCombobox;

class CSettingTimezone final : public SkinnedPage {
    Q_OBJECT
public:
    explicit CSettingTimezone(QWidget* parent = nullptr, const ISystemZone& zone = DefaultSystemZone());

    // Keeps the record (not owned), takes its zone row to select and shows its DST flag.
    void ShowSettings(tAppSettings* settings);
    // Skins the page in the language and fills or relabels the zone combo in it.
    void ApplyLanguage(int language);
    // The combo's row (a missing selection stored as 65535) and the DST box into the record.
    void CollectSettings();

private:
    const ISystemZone& zone_;
    CMyBitmapCombobox* zoneCombo_;
    CMyBitmapButton* dstBox_;
    tAppSettings* settings_ = nullptr;
    int selection_ = -1;
};

}  // namespace velunor
