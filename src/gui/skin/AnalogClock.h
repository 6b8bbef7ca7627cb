#pragma once
// The analog clock of the main window and of the hand-adjustment page: a dial picture with hour,
// minute and second hands and centre discs drawn over it by ClockFace. The clock never reads the
// time; its owner hands it one.
#include "platform/CivilTime.h"
#include "core/clockface/ClockFace.h"
#include "core/clockface/ClockStyle.h"
#include "core/clockface/RgbImage.h"
#include "core/clockface/RowSpans.h"

#include <QImage>
#include <QRect>
#include <QWidget>

#include <functional>
#include <optional>

namespace velunor {

class AnalogClock : public QWidget {
    Q_OBJECT
public:
    // Where the dial picture comes from, by name; a null image when there is none.
    using DialLoader = std::function<QImage(Bitmap dial)>;

    explicit AnalogClock(QWidget* parent = nullptr, DialLoader loadDial = nullptr);

    // Copies the record (when given) and makes the next paint or resume rebuild the buffers.
    void setClockStyle(const ClockStyle* style);
    // Composes dial and hands for the time into the back buffer; a null time, or a parked
    // clock, shows 12:00:00. Does nothing before the buffers exist. Shows nothing by itself.
    void drawTime(const CivilDateTime* time);
    // Puts what changed in the back buffer on screen: the box around where the hands were and
    // where they are.
    void present();
    // Shows 12:00:00 and keeps showing it whatever drawTime is given, until resume.
    void park();
    // Builds the buffers if needed and ends parking; draws nothing. A widget always has its
    // window, so this returns true.
    bool resume();
    // The hand-adjustment page shows its own times without resuming the clock.
    void clearParked() { parked_ = false; }

    bool isInitialised() const { return initialised_; }
    bool isParked() const { return parked_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Loads the dial, sizes the control to it, makes the back buffer and draws 12:00:00.
    void initBuffers();
    // Dial and these hands into the back buffer, and what changed into the screen image.
    void composeHands(const HandAngles& angles);
    // Copies the back buffer's changed pixels (in its own pixels) to the screen image and notes
    // the box around them.
    void refreshScreenImage(const RowSpans& changed);

    DialLoader loadDial_;
    ClockStyle style_{};
    bool initialised_ = false;
    bool parked_ = true;
    std::optional<ClockFace> face_;  // made with the buffers, for the style of the time
    RgbImage dial_;        // in the dial picture's own pixels
    RgbImage backBuffer_;
    // The back buffer as it goes on screen, pure blue see-through, premultiplied so that it is
    // blended without a conversion.
    QImage screenImage_;
    QRect changed_;        // around what changed, in the control's own coordinates, not yet presented
    qreal dialRatio_ = 1;  // the dial picture's device pixel ratio
    HandAngles angles_;    // as last composed
};

}  // namespace velunor
