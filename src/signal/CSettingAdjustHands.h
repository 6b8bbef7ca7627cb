#pragma once
// Fourth page of the settings dialog: the user types where the watch's hands stand, sees them on
// a small clock, and asks the main window (WM_ADJUST_HANDS) to send the frame that carries these
// positions together with the time, so that the watch can bring its hands into step.
#include "app/AppSettings.h"
#include "platform/Clock.h"
#include "platform/MessageTarget.h"
#include "platform/QtMessageTarget.h"
#include "platform/SystemTime.h"
#include "ui/settings/SkinnedPage.h"

namespace velunor {

class CAnalogClock;
class CMyBitmapButton;
class CNumEdit;

class CSettingAdjustHands final : public SkinnedPage {
    Q_OBJECT
public:
    explicit CSettingAdjustHands(QWidget* parent = nullptr, const IClock& clock = DefaultClock());
    ~CSettingAdjustHands() override;

    // Where the request goes; null: the Calibrate button does nothing.
    void SetMainWindow(IMessageTarget* mainWindow) { mainWindow_ = mainWindow; }
    // Kept like on every page; this page reads nothing from it.
    void ShowSettings(tAppSettings* settings) { settings_ = settings; }
    void ApplyLanguage(int language);

    // Hour (1 to 12), minute and second hold the hand positions; the date is today's (UTC).
    const SYSTEMTIME& HandTime() const { return handTime_; }

    // Sends WM_ADJUST_HANDS with wParam pointing at the hand time, synchronously.
    void Calibrate();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void CreateFields();
    intptr_t OnFieldMessage(uint32_t msg, uintptr_t wParam, intptr_t lParam);
    void UpdateHands();

    CMyBitmapButton* calibrateButton_;
    CAnalogClock* clock_;
    CNumEdit* hourField_;
    CNumEdit* minuteField_;
    CNumEdit* secondField_;
    SYSTEMTIME handTime_;
    tAppSettings* settings_ = nullptr;
    IMessageTarget* mainWindow_ = nullptr;
    QtMessageTarget fieldMessages_;
};

}  // namespace velunor
