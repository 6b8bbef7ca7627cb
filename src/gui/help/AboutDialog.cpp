/*
 * Builds a fixed-size about box whose panel, icon and title are painted by hand. The constructor
 * sets the size, places the OK button and adds a text item; paintEvent then draws the panel first,
 * as its fill would cover anything drawn earlier. Both sides use the same layout constants, so
 * moving the title also moves the text item's rectangle.
 */
#include "gui/help/AboutDialog.h"

#include "core/settings/ProgramVersion.h"
#include "platform/BitmapResources.h"
#include "platform/IconResource.h"
#include "core/skin/BitmapInLanguage.h"
#include "core/skin/SkinPalette.h"
#include "gui/skin/AccessibleNames.h"
#include "gui/skin/AccessibleText.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/RoundedCorners.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace velunor {
namespace {

constexpr QSize kPanelSize(340, 150);
constexpr int kCornerDiameter = 16;
constexpr int kMargin = 22;
constexpr int kIconSide = 64;
// The x comes to 22 + 64 + 20 = 106. The y is a baseline, not a top edge, because drawText with a
// point puts the text on it.
constexpr QPoint kTextOrigin(kMargin + kIconSide + 20, 44);

// The program's palette: graphite panel, light grey text, the second hand's blue as accent.
const QColor kPanelTop(58, 62, 68);
const QColor kPanelBottom(34, 37, 41);
const QColor kPanelEdge(84, 89, 96);
const QColor kText(226, 228, 231);
const QColor kDimText(150, 155, 162);
const QColor kAccent(51, 166, 209);

}  // namespace

AboutDialog::AboutDialog(Language language, QWidget* parent)
    : SkinnedDialog(parent, kCornerDiameter),
      icon_(loadIconResource(Bitmap::AppIcon)),
      okButton_(new SkinnedButton(this))
{
    setObjectName(QStringLiteral("aboutBox"));
    setWindowTitle(QStringLiteral("About %1").arg(QString::fromUtf8(kProgramName)));
    // Has to come before the placing below, which reads width() and height().
    setFixedSize(kPanelSize);
    roundWindowCorners(*this, kCornerDiameter);
    okButton_->setObjectName(QStringLiteral("aboutOkButton"));
    okButton_->setSkin(inLanguage(Bitmap::OkEnglish, language), velunor::palette::kKeyRed, false, true);
    const QSize button = okButton_->cellSize();
    // Leaves 22 pixels free to the right of the button and 16 below it, whatever its cell size.
    okButton_->move(width() - kMargin - button.width(), height() - 16 - button.height());
    connect(okButton_, &SkinnedButton::clicked, this, &QDialog::accept);
    watchDialogKeys(okButton_);
    nameWindow(Caption::About, language);
    nameByCaptions({{okButton_, Caption::Ok}}, language);
    auto* nameAndVersion = new AccessibleText(QAccessible::StaticText, this);
    nameAndVersion->setObjectName(QStringLiteral("nameAndVersion"));
    // Covers x 106 to 318 and y 20 to 90, which takes in both painted baselines, 44 for the name
    // and 84 for the version.
    nameAndVersion->setGeometry(QRect(kTextOrigin - QPoint(0, 24), QSize(width() - kTextOrigin.x() - kMargin, 70)));
    nameAndVersion->setText(QStringLiteral("%1 %2").arg(QString::fromUtf8(kProgramName), QString::fromUtf8(kProgramVersion)));
}

void AboutDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    drawPanel(painter);
    drawIcon(painter);
    drawTitle(painter);
}

void AboutDialog::drawPanel(QPainter& painter) const
{
    QLinearGradient shade(0, 0, 0, height());
    shade.setColorAt(0, kPanelTop);
    shade.setColorAt(1, kPanelBottom);
    QPainterPath outline;
    // The half-pixel inset centres the 1-pixel edge line on a row of pixels, so antialiasing does
    // not spread it over two. addRoundedRect takes radii, so the diameter of 16 becomes 8.
    outline.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), kCornerDiameter / 2.0, kCornerDiameter / 2.0);
    painter.fillPath(outline, shade);
    painter.setPen(QPen(kPanelEdge, 1));
    painter.drawPath(outline);
    // A thin accent line under the title, as on the program's other panels.
    painter.fillRect(QRectF(kTextOrigin.x(), kTextOrigin.y() + 14, 150, 2), kAccent);
}

void AboutDialog::drawIcon(QPainter& painter) const
{
    // With no icon image, the panel and the text are still drawn.
    if (icon_.isNull())
        return;
    const QRect place(kMargin, kMargin + 6, kIconSide, kIconSide);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Drawing into a rectangle scales an image of another size to 64 by 64, which is why smoothing
    // is turned on first.
    painter.drawImage(place, icon_);
}

void AboutDialog::drawTitle(QPainter& painter) const
{
    QFont name(QStringLiteral("Arial"));
    name.setPixelSize(24);
    name.setBold(true);
    painter.setFont(name);
    painter.setPen(kText);
    painter.drawText(kTextOrigin, QString::fromUtf8(kProgramName));
    QFont version(QStringLiteral("Arial"));
    version.setPixelSize(14);
    painter.setFont(version);
    painter.setPen(kDimText);
    // The baseline lies at y 84, 24 pixels below the accent line, which ends at 60.
    painter.drawText(kTextOrigin + QPoint(0, 40), QString::fromUtf8(kProgramVersion));
}

}  // namespace velunor
