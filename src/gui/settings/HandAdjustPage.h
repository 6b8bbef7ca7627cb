#pragma once
// Fourth page of the settings dialog: the user types where the watch's hands stand, sees them on
// a small clock, and asks (handFrameRequested) for the frame that carries these positions together
// with the time, so that the watch can bring its hands into step.
#include "core/settings/AppSettings.h"
#include "core/signal/FrameParams.h"
#include "gui/skin/SkinnedPage.h"

#include <vector>

namespace velunor {

class AnalogClock;
class SkinnedButton;
class NumberEdit;

class HandAdjustPage final : public SkinnedPage {
    Q_OBJECT
public:
    explicit HandAdjustPage(QWidget* parent = nullptr);

    void applyLanguage(Language language);

    const HandPositions& hands() const { return hands_; }

    // Asks for the hand frame of the positions shown.
    void calibrate();

    // The page's one command, which Enter gives while the page shows.
    SkinnedButton* calibrateButton() const { return calibrateButton_; }
    // Its controls in the order Tab walks them: the fields from the left, then the button below.
    std::vector<QWidget*> tabStops() const;

signals:
    void handFrameRequested(HandPositions hands);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void createFields();
    void onFieldFilled(NumberEdit* field);
    void updateHands();

    SkinnedButton* calibrateButton_;
    AnalogClock* clock_;
    NumberEdit* hourField_;
    NumberEdit* minuteField_;
    NumberEdit* secondField_;
    HandPositions hands_;
};

}  // namespace velunor
