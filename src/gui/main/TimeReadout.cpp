#include "gui/main/TimeReadout.h"

#include "core/skin/Captions.h"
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
const QRect kDateRect = QRect(330, 115, 300, 36).translated(-kOrigin);
const QRect kTimeRect = QRect(330, 150, 300, 62).translated(-kOrigin);
// The weekday's place: room for the longest name and its descenders, centred where the Chinese
// picture (100 x 22) sits.
const QRect kWeekdayRect(330, 208, 300, 30);
const QPoint kWeekdayStripPos = QPoint(430, 212) - kOrigin;

const QColor kTextColor(240, 240, 240);
constexpr ColorRef kDigitBackground = rgbColor(60, 60, 60);

constexpr const char* kNoTime = "--:--:--";
constexpr const char* kNoDate = "----------";

const std::array<const char*, 7> kEnglishWeekdays{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                                  "Thursday", "Friday", "Saturday"};
const std::array<const char*, 7> kChineseWeekdays{"星期日", "星期一", "星期二", "星期三",
                                                  "星期四", "星期五", "星期六"};

// Copies the source part (in logical pixels) of `image` with every pixel of colour `key` left out.
void drawKeyed(QPainter& painter, QPoint at, const QImage& image, ColorRef key, QRect source)
{
    const QImage keyed = colorKeyed(image.copy(pixelRect(image, source).toAlignedRect() & image.rect()), key);
    smoothWhenResampled(painter, keyed);
    painter.drawImage(at, keyed);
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

TimeReadout::TimeReadout(QWidget* parent) : QWidget(parent), dateText_(kNoDate), timeText_(kNoTime)
{
    setObjectName(QStringLiteral("timeReadout"));
    setGeometry(kArea);
    statusStrip_ = loadBitmapResource(Bitmap::StatusLabel, devicePixelRatioF());
    weekdayStrip_ = loadBitmapResource(Bitmap::ChineseWeekdays, devicePixelRatioF());
    dateImage_.build(dateText_, devicePixelRatioF());
    followScreenRatio(*this, [this] { redrawForScreen(); });
    createAccessibleTexts();
    setLanguage(Language::English);
}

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
    statusText_->setText(captionText(networkTime_ ? Caption::InternetTime : Caption::ComputerTime, language_));
    dateAccessible_->setText(QString::fromStdString(dateText_));
    timeAccessible_->setText(QString::fromStdString(timeText_));
    weekdayAccessible_->setText(QString::fromStdString(weekdayText_));
}

QRect TimeReadout::weekdayArea() { return kWeekdayRect; }

void TimeReadout::setLanguage(Language language)
{
    language_ = language;
    const bool chinese = language == Language::Chinese;
    timeFont_ = QFont(QStringLiteral("Arial"));
    timeFont_.setPixelSize(60);
    weekdayFont_ = QFont(chinese ? QStringLiteral("黑体") : QStringLiteral("Arial"));
    weekdayFont_.setPixelSize(22);
    weekdayFont_.setWeight(QFont::Thin);
    setWeekday(weekday_);
    tellTexts();
    update();
}

void TimeReadout::display(const DisplayedTime& shown)
{
    const std::string date = shown.date ? formatDate(*shown.date) : kNoDate;
    const int weekday = shown.date && shown.date->dayOfWeek <= 6 ? shown.date->dayOfWeek : -1;
    if (date != dateText_ || weekday != weekday_) {
        dateText_ = date;
        dateImage_.build(dateText_, devicePixelRatioF());
        setWeekday(weekday);
        repaint(kDateRect);
        repaint(kWeekdayRect.translated(-kOrigin));
    }
    const std::string time = shown.time ? formatTime(*shown.time) : kNoTime;
    if (time != timeText_) {
        timeText_ = time;
        repaint(kTimeRect);
    }
    if (shown.networkTime != networkTime_ || shown.clockStopped != clockStopped_) {
        networkTime_ = shown.networkTime;
        clockStopped_ = shown.clockStopped;
        repaint(kStatusLabelRect);
    }
    sources_ = shown.sources;
    tellTexts();
}

void TimeReadout::setWeekday(int weekday)
{
    weekday_ = weekday;
    weekdayText_ = weekday_ < 0 ? std::string()
                                : (language_ == Language::Chinese ? kChineseWeekdays : kEnglishWeekdays)[weekday_];
}

void TimeReadout::redrawForScreen()
{
    const qreal ratio = devicePixelRatioF();
    if (QImage strip = redrawnForScreen(Bitmap::StatusLabel, statusStrip_, ratio); !strip.isNull())
        statusStrip_ = std::move(strip);
    if (QImage strip = redrawnForScreen(Bitmap::ChineseWeekdays, weekdayStrip_, ratio); !strip.isNull())
        weekdayStrip_ = std::move(strip);
    dateImage_.build(dateText_, ratio);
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
        if (kStatusLabelRect.contains(help->pos()) && sources_)
            QToolTip::showText(help->globalPos(), statusToolTip(), this, kStatusLabelRect);
        else
            QToolTip::hideText();
        return true;
    }
    return QWidget::event(event);
}

// ---- painting ---------------------------------------------------------------------------------

// Only the parts the repaint covers: each second repaints the time alone, and the date's keyed
// picture is not made again for it.
void TimeReadout::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    const QRect dirty = event->rect();
    if (dirty.intersects(kStatusLabelRect))
        drawStatusLabel(painter);
    if (dirty.intersects(kTimeRect))
        drawTimeText(painter);
    if (dirty.intersects(kDateRect))
        drawDate(painter);
    if (dirty.intersects(kWeekdayRect.translated(-kOrigin)))
        drawWeekday(painter);
}

void TimeReadout::drawStatusLabel(QPainter& painter) const
{
    // The strip has no picture of a clock that stands: drawn in its style.
    if (clockStopped_) {
        drawStatusPill(painter, kStatusLabelRect, pill::kQuiet,
                       language_ == Language::Chinese ? QStringLiteral("暂无时间") : QStringLiteral("No Time"));
        return;
    }
    if (statusStrip_.isNull())
        return;
    const int frameWidth = statusStrip_.width() / 4;
    const int frame = (networkTime_ ? 1 : 0) + (language_ == Language::Chinese ? 2 : 0);
    const QImage label = statusStrip_.copy(frame * frameWidth, 0, frameWidth, statusStrip_.height());
    smoothWhenResampled(painter, label);
    painter.drawImage(kStatusLabelRect.topLeft(), label);
}

void TimeReadout::drawTimeText(QPainter& painter) const
{
    painter.setFont(timeFont_);
    painter.setPen(kTextColor);
    painter.drawText(kTimeRect, Qt::AlignCenter | Qt::TextSingleLine, QString::fromStdString(timeText_));
}

void TimeReadout::drawDate(QPainter& painter) const
{
    const QImage& image = dateImage_.image();
    if (image.isNull())
        return;
    const int height = logicalSize(image).height();
    const QPoint at(kDateRect.left() + (kDateRect.width() - dateImage_.usedWidth()) / 2,
                    kDateRect.top() + (kDateRect.height() - height) / 2);
    drawKeyed(painter, at, image, kDigitBackground, QRect(0, 0, dateImage_.usedWidth(), height));
}

void TimeReadout::drawWeekday(QPainter& painter) const
{
    if (weekday_ < 0)
        return;
    if (language_ == Language::Chinese) {
        if (!weekdayStrip_.isNull())
            drawKeyed(painter, kWeekdayStripPos, weekdayStrip_, kDigitBackground, QRect(weekday_ * 100, 0, 100, 22));
        return;
    }
    painter.setFont(weekdayFont_);
    painter.setPen(kTextColor);
    painter.drawText(kWeekdayRect.translated(-kOrigin), Qt::AlignCenter | Qt::TextSingleLine,
                     QString::fromStdString(weekdayText_));
}

}  // namespace velunor
