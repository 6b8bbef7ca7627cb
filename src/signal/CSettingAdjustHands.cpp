#include "signal/CSettingAdjustHands.h"

#include "platform/ColorRef.h"
#include "platform/Messages.h"
#include "ui/controls/CMyBitmapButton.h"
#include "ui/controls/CNumEdit.h"
#include "ui/main/CAnalogClock.h"
#include "ui/main/ClockStyle.h"

#include <QMouseEvent>

namespace velunor {

namespace {

constexpr int kBackgroundChinese = 221;
constexpr int kBackgroundEnglish = 222;
constexpr int kButtonChinese = 224;
constexpr int kButtonEnglish = 216;

// Layout size of the page before its picture sizes it: 187 x 94 dialog units in the 10-point
// "Arial" of its layout (base units 8 x 15).
constexpr QSize kLayoutSize(374, 176);
constexpr QPoint kCalibratePos(246, 134);
constexpr QPoint kClockPos(20, 10);

struct FieldSetup {
    const char* name;
    QRect rect;
    uint16_t minimum;
    uint16_t maximum;
    uint16_t fallback;
};
constexpr int kFieldCharacters = 2;
constexpr FieldSetup kHourSetup{"hourEdit", QRect(QPoint(260, 70), QPoint(294, 99)), 1, 12, 12};
constexpr FieldSetup kMinuteSetup{"minuteEdit", QRect(QPoint(305, 70), QPoint(339, 99)), 0, 59, 0};
constexpr FieldSetup kSecondSetup{"secondEdit", QRect(QPoint(350, 70), QPoint(384, 99)), 0, 59, 0};

CNumEdit* CreateField(QWidget* page, const FieldSetup& setup, IMessageTarget& target)
{
    auto* field = new CNumEdit(page);
    field->setObjectName(QString::fromLatin1(setup.name));
    field->setGeometry(setup.rect);
    field->setAlignment(Qt::AlignCenter);
    field->SetMessageTarget(&target);
    field->SetupField(setup.minimum, setup.maximum, setup.fallback, kFieldCharacters);
    field->show();
    return field;
}

}  // namespace

CSettingAdjustHands::CSettingAdjustHands(QWidget* parent, const IClock& clock)
    : SkinnedPage(parent),
      calibrateButton_(new CMyBitmapButton(this)),
      clock_(new CAnalogClock(this)),
      hourField_(nullptr),
      minuteField_(nullptr),
      secondField_(nullptr),
      fieldMessages_([this](uint32_t msg, uintptr_t wParam, intptr_t lParam) { return OnFieldMessage(msg, wParam, lParam); })
{
    resize(kLayoutSize);
    calibrateButton_->setObjectName(QStringLiteral("calibrateButton"));
    calibrateButton_->move(kCalibratePos);
    calibrateButton_->show();
    clock_->setObjectName(QStringLiteral("analogClock"));
    clock_->move(kClockPos);
    clock_->SetStyle(&kHandAdjustClockStyle);
    // Size the clock to its dial now rather than at its first paint, so the page never shows
    // it cut; it still shows 12:00:00 until a field changes.
    clock_->Resume();
    CreateFields();

    handTime_ = clock.GetSystemTime();
    handTime_.wHour = 12;
    handTime_.wMinute = 0;
    handTime_.wSecond = 0;
    handTime_.wMilliseconds = 0;

    connect(calibrateButton_, &CMyBitmapButton::clicked, this, &CSettingAdjustHands::Calibrate);
    clock_->setFocus();
}

CSettingAdjustHands::~CSettingAdjustHands()
{
    // The fields outlive this object's members by a moment (children go last): cut them off.
    for (CNumEdit* field : {hourField_, minuteField_, secondField_})
        field->SetMessageTarget(nullptr);
    fieldMessages_.Close();
}

void CSettingAdjustHands::CreateFields()
{
    hourField_ = CreateField(this, kHourSetup, fieldMessages_);
    minuteField_ = CreateField(this, kMinuteSetup, fieldMessages_);
    secondField_ = CreateField(this, kSecondSetup, fieldMessages_);
}

void CSettingAdjustHands::ApplyLanguage(int language)
{
    const bool chinese = language == 1;
    SetBackground(chinese ? kBackgroundChinese : kBackgroundEnglish);
    calibrateButton_->SetSkin(chinese ? kButtonChinese : kButtonEnglish, kColorKeyRed, false, true);
    update();
}

void CSettingAdjustHands::Calibrate()
{
    if (mainWindow_)
        mainWindow_->SendMessage(WM_ADJUST_HANDS, reinterpret_cast<uintptr_t>(&handTime_), 0);
}

void CSettingAdjustHands::mousePressEvent(QMouseEvent* event)
{
    calibrateButton_->setFocus();
    SkinnedPage::mousePressEvent(event);
}

intptr_t CSettingAdjustHands::OnFieldMessage(uint32_t msg, uintptr_t wParam, intptr_t)
{
    if (msg == WM_NUMEDIT_FILLED) {
        // Two digits complete a field: go on to the next one, the second field ends the walk.
        if (wParam == reinterpret_cast<uintptr_t>(hourField_))
            minuteField_->setFocus();
        else if (wParam == reinterpret_cast<uintptr_t>(minuteField_))
            secondField_->setFocus();
        UpdateHands();
    } else if (msg == WM_NUMEDIT_CHANGED) {
        UpdateHands();
    }
    return 0;
}

void CSettingAdjustHands::UpdateHands()
{
    handTime_.wHour = hourField_->Value();
    handTime_.wMinute = minuteField_->Value();
    handTime_.wSecond = secondField_->Value();
    handTime_.wMilliseconds = 0;
    clock_->ClearParked();
    clock_->DrawTime(&handTime_);
    clock_->update();
}

}  // namespace velunor
