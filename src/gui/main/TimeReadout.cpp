/*
 * Shows one moment as a status label, a date, a time and a weekday, and repaints just the parts
 * that changed. display() compares new values with the stored ones, rebuilds the affected pictures
 * or text and marks their rectangles dirty; paintEvent() then draws from that stored state. A
 * change of language or screen ratio repaints the whole area. As the parts are painted,
 * tellTexts() hands the same values to AccessibleText children, and has to run after the state it
 * reads is up to date.
 */
#include "gui/main/TimeReadout.h"

#include "core/skin/Captions.h"
#include "core/skin/SkinPalette.h"
#include "gui/skin/AccessibleText.h"
#include "gui/skin/ScreenRatioFollower.h"
#include "gui/skin/SkinImage.h"
#include "gui/skin/StatusPill.h"
#include "platform/BitmapResources.h"

#include <QHelpEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QToolTip>

#include <array>

namespace velunor {

const QRect TimeReadout::kArea(326, 46, 304, 192);

namespace {

// Places in the readout's own coordinates: the main window's, less the readout's corner.
const QPoint kOrigin = TimeReadout::kArea.topLeft();
const QRect kStatusLabelRect = QRect(326, 46, 114, 26).translated(-kOrigin);
// In local coordinates this is (4, 69, 300, 36). Its last row, 104, is also the first row of the
// time's rectangle.
const QRect kDateRect = QRect(330, 115, 300, 36).translated(-kOrigin);
const QRect kTimeRect = QRect(330, 150, 300, 62).translated(-kOrigin);
// The weekday's place: room for the longest name and its descenders, centred where the Chinese
// picture (100 x 22) sits.
const QRect kWeekdayRect(330, 208, 300, 30);
// Centring gives 330 + (300 - 100) / 2 = 430 and 208 + (30 - 22) / 2 = 212, which is (104, 166) in
// local coordinates.
const QPoint kWeekdayStripPos = QPoint(430, 212) - kOrigin;

// The placeholders have as many characters as the real texts: 8 for a time, 10 for a date.
constexpr const char* kNoTime = "--:--:--";
constexpr const char* kNoDate = "----------";

// Indexed by dayOfWeek, so both tables must start with Sunday at 0.
const std::array<const char*, 7> kEnglishWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
const std::array<const char*, 7> kChineseWeekdays{"星期日", "星期一", "星期二", "星期三",
                                                  "星期四", "星期五", "星期六"};

QFont timeFont()
{
    QFont font(QStringLiteral("Arial"));
    font.setPixelSize(60);
    return font;
}

std::string formatDate(const CivilDateTime& date)
{
    return QString::asprintf("%04d-%02d-%02d", date.year, date.month, date.day).toStdString();
}

std::string formatTime(const CivilDateTime& time)
{
    return QString::asprintf("%02d:%02d:%02d", time.hour, time.minute, time.second).toStdString();
}

}  // namespace

// dateText_ already holds its placeholder when buildDate() reads it. setLanguage() comes last
// because it calls tellTexts(), which uses the children that createAccessibleTexts() makes.
TimeReadout::TimeReadout(QWidget* parent)
    : QWidget(parent), dateText_(kNoDate), timeText_(kNoTime), timeRow_(timeFont(), kTimeRect)
{
    setObjectName(QStringLiteral("timeReadout"));
    setGeometry(kArea);
    statusStrip_ = loadBitmapResource(Bitmap::StatusLabel, devicePixelRatioF());
    weekdayStrip_ = colorKeyed(loadBitmapResource(Bitmap::ChineseWeekdays, devicePixelRatioF()), velunor::palette::kStripBackground);
    buildDate();
    timeRow_.setText(QString::fromLatin1(kNoTime));
    followScreenRatio(*this, [this] { redrawForScreen(); });
    createAccessibleTexts();
    setLanguage(Language::English);
}

// Gives each painted part a child with the same place, so that assistive tools find the text where
// it is seen. The loop fills the member pointers through their addresses; they can be named only
// after it.
void TimeReadout::createAccessibleTexts()
{
    // The status reports where the time comes from: a status bar, whose changes are spoken.
    statusText_ = new AccessibleText(QAccessible::StatusBar, this);
    statusText_->setObjectName(QStringLiteral("statusText"));
    statusText_->setGeometry(kStatusLabelRect);
    const std::pair<AccessibleText**, QRect> texts[] = {
        {&dateAccessible_, kDateRect}, {&timeAccessible_, kTimeRect}, {&weekdayAccessible_, kWeekdayRect.translated(-kOrigin)}};
    for (const auto& [text, place] : texts) {
        *text = new AccessibleText(QAccessible::StaticText, this);
        (*text)->setGeometry(place);
    }
    dateAccessible_->setObjectName(QStringLiteral("dateText"));
    timeAccessible_->setObjectName(QStringLiteral("timeText"));
    weekdayAccessible_->setObjectName(QStringLiteral("weekdayText"));
}

void TimeReadout::tellTexts()
{
    statusText_->setText(captionText(statusCaption(), language_));
    dateAccessible_->setText(QString::fromStdString(dateText_));
    timeAccessible_->setText(QString::fromStdString(timeText_));
    weekdayAccessible_->setText(QString::fromStdString(weekdayText_));
}

// Returned in the main window's coordinates, unlike the other rectangles, so every use inside the
// readout must subtract kOrigin.
QRect TimeReadout::weekdayArea() { return kWeekdayRect; }

void TimeReadout::setLanguage(Language language)
{
    language_ = language;
    const bool chinese = language == Language::Chinese;
    weekdayFont_ = QFont(chinese ? QStringLiteral("黑体") : QStringLiteral("Arial"));
    weekdayFont_.setPixelSize(22);
    weekdayFont_.setWeight(QFont::Thin);
    // The same day again, to fetch its name from the new language's table; language_ must be set
    // before this and tellTexts() must follow.
    setWeekday(weekday_);
    tellTexts();
    update();
}

void TimeReadout::display(const DisplayedTime& shown)
{
    const std::string date = shown.date ? formatDate(*shown.date) : kNoDate;
    // A missing date or a day above 6 becomes -1, which shows no weekday and keeps the table
    // lookup in range.
    const int weekday = shown.date && shown.date->dayOfWeek <= 6 ? shown.date->dayOfWeek : -1;
    if (date != dateText_ || weekday != weekday_) {
        // buildDate() draws from dateText_, so the text is stored first.
        dateText_ = date;
        buildDate();
        setWeekday(weekday);
        update(kDateRect);
        update(kWeekdayRect.translated(-kOrigin));
    }
    const std::string time = shown.time ? formatTime(*shown.time) : kNoTime;
    if (time != timeText_) {
        timeText_ = time;
        // setText() returns the area to repaint, which keeps a tick from 12:34:58 to 12:34:59 from
        // dirtying the whole row.
        update(timeRow_.setText(QString::fromStdString(timeText_)));
    }
    if (shown.networkTime != networkTime_ || shown.clockStopped != clockStopped_) {
        networkTime_ = shown.networkTime;
        clockStopped_ = shown.clockStopped;
        update(kStatusLabelRect);
    }
    // Needs no repaint, as the sources appear only in the tooltip.
    sources_ = shown.sources;
    tellTexts();
}

// Takes -1 for no weekday, or 0 to 6; the index is not checked here. It stores the day and its
// name but neither repaints nor tells the accessible text, which is left to the caller.
void TimeReadout::setWeekday(int weekday)
{
    weekday_ = weekday;
    weekdayText_ = weekday_ < 0 ? std::string()
                                : (language_ == Language::Chinese ? kChineseWeekdays : kEnglishWeekdays)[weekday_];
}

// The date's picture with its background left out, made once a day rather than at every repaint.
void TimeReadout::buildDate()
{
    // Cleared first, so that a failed build leaves a null picture and drawDate() draws nothing
    // instead of yesterday's date.
    dateKeyed_ = QImage();
    if (!dateImage_.build(dateText_, devicePixelRatioF()))
        return;
    const QImage& image = dateImage_.image();
    const QRectF used(0, 0, dateImage_.usedWidth(), logicalSize(image).height());
    // Cropping to the used width lets drawDate() centre the characters themselves. toAlignedRect()
    // rounds outwards, and the intersection keeps the copy from reaching past the picture, where
    // QImage would add blank pixels.
    dateKeyed_ = colorKeyed(image.copy(pixelRect(image, used).toAlignedRect() & image.rect()), velunor::palette::kStripBackground);
}

// A null result from redrawnForScreen() keeps the strip already held. A new weekday strip comes
// with its background and has to be keyed again, as in the constructor.
void TimeReadout::redrawForScreen()
{
    const qreal ratio = devicePixelRatioF();
    if (QImage strip = redrawnForScreen(Bitmap::StatusLabel, statusStrip_, ratio); !strip.isNull())
        statusStrip_ = std::move(strip);
    if (QImage strip = redrawnForScreen(Bitmap::ChineseWeekdays, weekdayStrip_, ratio); !strip.isNull())
        weekdayStrip_ = colorKeyed(strip, velunor::palette::kStripBackground);
    buildDate();
    update();
}

// ---- where the time came from -------------------------------------------------------------------

QString TimeReadout::statusToolTip() const
{
    return sources_ ? QString::fromStdString(sourceReportText(*sources_, language_)) : QString();
}

bool TimeReadout::event(QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        // Only the status label has a tooltip, and only once sources are known. Passing its
        // rectangle makes Qt hide the tip when the pointer leaves the label.
        if (kStatusLabelRect.contains(help->pos()) && sources_)
            QToolTip::showText(help->globalPos(), statusToolTip(), this, kStatusLabelRect);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

// ---- painting ---------------------------------------------------------------------------------

// Only the parts the repaint covers: each second repaints the time's changed characters alone.
void TimeReadout::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    // This is the bounding rectangle of all dirty parts, so neighbours may be drawn too. The
    // rectangles also overlap: the time covers rows 104 to 165 and the weekday 162 to 191, so a
    // new weekday redraws the time as well.
    const QRect dirty = event->rect();
    if (dirty.intersects(kStatusLabelRect))
        drawStatusLabel(painter);
    if (dirty.intersects(kTimeRect)) {
        painter.setPen(velunor::palette::kControlText);
        timeRow_.draw(painter, dirty);
    }
    if (dirty.intersects(kDateRect))
        drawDate(painter);
    if (dirty.intersects(kWeekdayRect.translated(-kOrigin)))
        drawWeekday(painter);
}

Caption TimeReadout::statusCaption() const
{
    // A stopped clock outranks the source: even with networkTime_ set, the caption is NoTime.
    if (clockStopped_)
        return Caption::NoTime;
    return networkTime_ ? Caption::InternetTime : Caption::ComputerTime;
}

void TimeReadout::drawStatusLabel(QPainter& painter) const
{
    // The strip has no picture of a clock that stands: drawn in its style.
    if (clockStopped_) {
        drawStatusPill(painter, kStatusLabelRect, pill::kQuiet, captionText(Caption::NoTime, language_));
        return;
    }
    if (statusStrip_.isNull())
        return;
    const int frameWidth = statusStrip_.width() / 4;
    // The strip holds four frames side by side: English computer time, English network time, then
    // the same two in Chinese. Network time in Chinese is 1 + 2 = frame 3. Width and offset are in
    // the picture's own pixels, so the cut works at any screen ratio.
    const int frame = (networkTime_ ? 1 : 0) + (language_ == Language::Chinese ? 2 : 0);
    const QImage label = statusStrip_.copy(frame * frameWidth, 0, frameWidth, statusStrip_.height());
    smoothWhenResampled(painter, label);
    painter.drawImage(kStatusLabelRect.topLeft(), label);
}

void TimeReadout::drawDate(QPainter& painter) const
{
    if (dateKeyed_.isNull())
        return;
    const QSize size = logicalSize(dateKeyed_);
    // Centred by logical size: a 200 x 30 picture lands at 4 + 50 = 54 and 69 + 3 = 72.
    const QPoint at(kDateRect.left() + (kDateRect.width() - size.width()) / 2,
                    kDateRect.top() + (kDateRect.height() - size.height()) / 2);
    smoothWhenResampled(painter, dateKeyed_);
    painter.drawImage(at, dateKeyed_);
}

void TimeReadout::drawWeekday(QPainter& painter) const
{
    if (weekday_ < 0)
        return;
    if (language_ == Language::Chinese) {
        if (!weekdayStrip_.isNull()) {
            smoothWhenResampled(painter, weekdayStrip_);
            // Each day takes 100 x 22 logical units of the strip, so Wednesday (3) starts at 300;
            // pixelRect() turns that into the picture's pixels.
            painter.drawImage(QRectF(kWeekdayStripPos, QSizeF(100, 22)), weekdayStrip_,
                              pixelRect(weekdayStrip_, QRectF(weekday_ * 100, 0, 100, 22)));
        }
        // Returns even without a strip: the Chinese name is then not painted, though the
        // accessible text still carries it.
        return;
    }
    painter.setFont(weekdayFont_);
    painter.setPen(velunor::palette::kControlText);
    painter.drawText(kWeekdayRect.translated(-kOrigin), Qt::AlignCenter | Qt::TextSingleLine,
                     QString::fromStdString(weekdayText_));
}

}  // namespace velunor
