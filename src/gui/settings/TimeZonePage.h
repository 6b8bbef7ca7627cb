#pragma once
// First page of the settings dialog: the zone of the table and the daylight-saving hour.
// It shows the dialog's settings copy and writes the choice back only when asked (on OK).
#include "core/settings/AppSettings.h"
#include "platform/SystemZone.h"
#include "gui/skin/SkinnedPage.h"

#include <vector>

namespace velunor {

class SkinnedButton;
class SkinnedComboBox;

class TimeZonePage final : public SkinnedPage {
    Q_OBJECT
public:
    explicit TimeZonePage(QWidget* parent = nullptr, const ISystemZone& zone = defaultSystemZone());

    // Keeps the record (not owned), takes its zone row to select and shows its DST flag.
    void showSettings(AppSettings* settings);
    // Skins the page in the language and fills or relabels the zone combo in it.
    void applyLanguage(Language language);
    // The combo's row (a missing selection stored as 65535) and the DST box into the record.
    void collectSettings();
    // Its controls in the order Tab walks them.
    std::vector<QWidget*> tabStops() const;

private:
    const ISystemZone& zone_;
    SkinnedComboBox* zoneCombo_;
    SkinnedButton* dstBox_;
    AppSettings* settings_ = nullptr;
    int selection_ = -1;
};

}  // namespace velunor
