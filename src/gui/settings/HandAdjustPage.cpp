#include "gui/settings/HandAdjustPage.h"

#include "core/skin/SkinPalette.h"
#include "gui/skin/AccessibleNames.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/SkinAccessibility.h"
#include "gui/skin/NumberEdit.h"
#include "gui/skin/AnalogClock.h"
#include "core/clockface/ClockStyle.h"
#include "core/skin/BitmapInLanguage.h"

#include <QMouseEvent>

namespace velunor {

namespace {

// layout size of the page before its picture sizes it: 187 x 94 dialog units in the 10-point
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

NumberEdit* createField(QWidget* page, const FieldSetup& setup)
{
    auto* field = new NumberEdit(page);
    field->setObjectName(QString::fromLatin1(setup.name));
    field->setGeometry(setup.rect);
    field->setAlignment(Qt::AlignCenter);
    field->setupField(setup.minimum, setup.maximum, setup.fallback, kFieldCharacters);
    field->show();
    return field;
}

}  // namespace

HandAdjustPage::HandAdjustPage(QWidget* parent)
    : SkinnedPage(parent),
      calibrateButton_(new SkinnedButton(this)),
      clock_(new AnalogClock(this)),
      hourField_(nullptr),
      minuteField_(nullptr),
      secondField_(nullptr)
{
    resize(kLayoutSize);
    calibrateButton_->setObjectName(QStringLiteral("calibrateButton"));
    calibrateButton_->move(kCalibratePos);
    calibrateButton_->show();
    clock_->setObjectName(QStringLiteral("analogClock"));
    clock_->move(kClockPos);
    clock_->setClockStyle(&kHandAdjustClockStyle);
    setAccessibleRole(*clock_, QAccessible::Graphic);
    // Size the clock to its dial now rather than at its first paint, so the page never shows
    // it cut; it still shows 12:00:00 until a field changes.
    clock_->resume();
    createFields();

    connect(calibrateButton_, &SkinnedButton::clicked, this, &HandAdjustPage::calibrate);
    clock_->setFocus();
}

void HandAdjustPage::createFields()
{
    hourField_ = createField(this, kHourSetup);
    minuteField_ = createField(this, kMinuteSetup);
    secondField_ = createField(this, kSecondSetup);
    // Queued: the field has finished with its key before the focus moves on.
    for (NumberEdit* field : {hourField_, minuteField_, secondField_}) {
        connect(field, &NumberEdit::changed, this, &HandAdjustPage::updateHands, Qt::QueuedConnection);
        connect(field, &NumberEdit::filled, this, [this, field] { onFieldFilled(field); }, Qt::QueuedConnection);
    }
}

void HandAdjustPage::applyLanguage(Language language)
{
    setBackground(inLanguage(Bitmap::HandPageEnglish, language));
    calibrateButton_->setSkin(inLanguage(Bitmap::AdjustHandsEnglish, language), velunor::palette::kKeyRed, false, true);
    nameByCaptions({{clock_, Caption::WatchTime},
                    {hourField_, Caption::Hours},
                    {minuteField_, Caption::Minutes},
                    {secondField_, Caption::Seconds},
                    {calibrateButton_, Caption::AdjustHands}},
                   language);
    update();
}

void HandAdjustPage::calibrate()
{
    // A field still being typed in is left first, as a press on a button leaves it: an emptied
    // field is sent with the value it shows again, not as 0.
    if (QWidget* focused = focusWidget(); focused == hourField_ || focused == minuteField_ || focused == secondField_)
        calibrateButton_->setFocus(Qt::OtherFocusReason);
    updateHands();
    emit handFrameRequested(hands_);
}

std::vector<QWidget*> HandAdjustPage::tabStops() const
{
    return {hourField_, minuteField_, secondField_, calibrateButton_};
}

void HandAdjustPage::mousePressEvent(QMouseEvent* event)
{
    calibrateButton_->setFocus();
    SkinnedPage::mousePressEvent(event);
}

// Two digits complete a field: go on to the next one, the second field ends the walk.
void HandAdjustPage::onFieldFilled(NumberEdit* field)
{
    if (field == hourField_)
        minuteField_->setFocus();
    else if (field == minuteField_)
        secondField_->setFocus();
    updateHands();
}

void HandAdjustPage::updateHands()
{
    hands_ = {hourField_->value(), minuteField_->value(), secondField_->value()};
    CivilDateTime shown;
    shown.hour = static_cast<uint16_t>(hands_.hour);
    shown.minute = static_cast<uint16_t>(hands_.minute);
    shown.second = static_cast<uint16_t>(hands_.second);
    clock_->clearParked();
    clock_->drawTime(&shown);
    clock_->update();
}

}  // namespace velunor
