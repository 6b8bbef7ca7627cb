#include "gui/main/CalibrationMessage.h"

#include "gui/skin/StatusPill.h"

#include <QPainter>

namespace velunor {

const QRect CalibrationMessage::kArea(32, 524, 248, 80);

namespace {

const QColor kCard(60, 61, 64);  // the panel's card, where the standing hint is written

QColor dotColour(CalibrationNotice::Stage stage)
{
    switch (stage) {
    case CalibrationNotice::Stage::KeepStill:
        return pill::kBusy;
    case CalibrationNotice::Stage::Done:
        return pill::kGood;
    case CalibrationNotice::Stage::Stopped:
        return pill::kStopped;
    case CalibrationNotice::Stage::Idle:
        break;
    }
    return pill::kQuiet;
}

}  // namespace

CalibrationMessage::CalibrationMessage(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("calibrationMessage"));
    setGeometry(kArea);
    setAttribute(Qt::WA_OpaquePaintEvent);
    hide();
}

void CalibrationMessage::showNotice(const CalibrationNotice& notice)
{
    stage_ = notice.stage();
    if (notice.text() == text_)
        return;
    text_ = notice.text();
    // A new name is told to assistive technology (NameChanged), so a screen reader hears it.
    setAccessibleName(text_);
    setAccessibleDescription(text_);
    setVisible(!text_.isEmpty());
    update();
}

void CalibrationMessage::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kCard);
    drawStatusPill(painter, QRectF(rect()).adjusted(4, 8, -4, -8), dotColour(stage_), text_, 13);
}

}  // namespace velunor
