#pragma once
// The line under the signal panel that follows a calibration (CalibrationNotice): drawn over the
// panel's standing hint while it has something to say, hidden otherwise. Its words are its
// accessible name, so a screen reader hears each change.
#include "core/signal/CalibrationNotice.h"

#include <QWidget>

namespace velunor {

class CalibrationMessage : public QWidget {
    Q_OBJECT
public:
    // Where it lies in the main window: over the hint below the panel, inside the panel's card.
    static const QRect kArea;

    explicit CalibrationMessage(QWidget* parent);

    void showNotice(const CalibrationNotice& notice);
    const QString& text() const { return text_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CalibrationNotice::Stage stage_ = CalibrationNotice::Stage::Idle;
    QString text_;
};

}  // namespace velunor
