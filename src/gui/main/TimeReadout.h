#pragma once
// The main window's time readout, drawn over its background: the status label ("Internet Time"
// or "Computer Time", with where the time came from as its tooltip), the date, the time and the
// weekday. It shows what the time session hands it, in the window's language.
#include "core/session/DisplayedTime.h"
#include "core/settings/Language.h"
#include "core/skin/Captions.h"
#include "gui/main/DateImage.h"
#include "gui/main/GlyphRow.h"

#include <QFont>
#include <QImage>
#include <QWidget>

#include <string>

namespace velunor {

class AccessibleText;

class TimeReadout : public QWidget {
    Q_OBJECT
public:
    // Where the readout lies in the main window.
    static const QRect kArea;

    explicit TimeReadout(QWidget* parent);

    void setLanguage(Language language);
    void display(const DisplayedTime& shown);

    const std::string& timeText() const { return timeText_; }
    const std::string& dateText() const { return dateText_; }
    const std::string& weekdayText() const { return weekdayText_; }
    bool showsNetworkTime() const { return networkTime_; }
    // The label says there is no time: the clock stands for good.
    bool showsNoTime() const { return clockStopped_; }
    // Where the last update's time came from, in the readout's language; empty before the first
    // update ends.
    QString statusToolTip() const;
    // Where the weekday is written (in the main window), and in which font (English; Chinese is a
    // picture).
    static QRect weekdayArea();
    const QFont& weekdayFont() const { return weekdayFont_; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void buildDate();
    // Draws the pictures again when the window has come to a screen of another density.
    void redrawForScreen();
    // -1: none (the clock stands).
    void setWeekday(int weekday);
    // The texts as assistive technology reads them, each over its place.
    void createAccessibleTexts();
    void tellTexts();

    // What the status label says: "Internet Time", "Computer Time", or no time while the clock stands.
    Caption statusCaption() const;
    void drawStatusLabel(QPainter& painter) const;
    void drawDate(QPainter& painter) const;
    void drawWeekday(QPainter& painter) const;

    Language language_ = Language::English;
    bool networkTime_ = false;
    bool clockStopped_ = false;
    std::optional<SourceReport> sources_;
    std::string dateText_;
    std::string timeText_;
    std::string weekdayText_;
    int weekday_ = -1;

    QImage statusStrip_;
    QImage weekdayStrip_;  // the background left out
    DateImage dateImage_;
    QImage dateKeyed_;  // the used part of the date's picture, its background left out
    GlyphRow timeRow_;
    QFont weekdayFont_;

    AccessibleText* statusText_ = nullptr;
    AccessibleText* dateAccessible_ = nullptr;
    AccessibleText* timeAccessible_ = nullptr;
    AccessibleText* weekdayAccessible_ = nullptr;
};

}  // namespace velunor
