/*
 * Finds the compiled-in drawing of a bitmap that best fits a screen's pixel ratio. The resource
 * names are scanned once for the scales in use, and that sorted list then decides both which
 * drawing a load tries first and whether a drawing already shown still suits its screen. Each
 * loaded image carries its scale as its device pixel ratio, which the later comparisons read back.
 */
#include "platform/BitmapResources.h"

#include <QDir>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QScreen>
#include <QString>

#include <algorithm>

namespace velunor {
namespace {

const QString kFolder = QStringLiteral(":/bitmaps");
// Ratios are compared with a little slack: a screen's ratio is a quotient of its DPIs.
constexpr qreal kRatioSlack = 1e-3;

QString resourcePath(Bitmap bitmap, qreal scale)
{
    const int id = static_cast<int>(bitmap);
    if (scale == 1)
        return QStringLiteral("%1/%2.png").arg(kFolder).arg(id);
    return QStringLiteral("%1/%2@%3x.png").arg(kFolder).arg(id).arg(scale);
}

// The build decides which scales are drawn; the names of the files tell them ("145@1.5x.png").
std::vector<qreal> scalesInResources()
{
    static const QRegularExpression scaled(QStringLiteral("^\\d+@([0-9.]+)x\\.png$"));
    // 1x names carry no scale and never match the pattern, so 1 is put in by hand; this also keeps
    // the list from being empty, which isDrawnForScreen needs for back().
    std::vector<qreal> scales{1};
    for (const QString& name : QDir(kFolder).entryList()) {
        const QRegularExpressionMatch match = scaled.match(name);
        if (match.hasMatch())
            scales.push_back(match.captured(1).toDouble());
    }
    // unique drops only neighbouring duplicates, and firstScaleAtOrAbove relies on ascending
    // order.
    std::sort(scales.begin(), scales.end());
    scales.erase(std::unique(scales.begin(), scales.end()), scales.end());
    return scales;
}

qreal primaryScreenRatio()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->devicePixelRatio() : 1;
}

QImage loadAt(Bitmap bitmap, qreal scale)
{
    QImage image(resourcePath(bitmap, scale));
    if (image.isNull())
        return {};
    image = image.convertToFormat(QImage::Format_RGB888);
    image.setDevicePixelRatio(scale);
    return image;
}

std::vector<qreal>::const_iterator firstScaleAtOrAbove(qreal devicePixelRatio)
{
    // With scales 1, 1.5 and 2, a ratio of 1.5004 still finds 1.5 instead of moving up to 2. The
    // result is the end iterator when the ratio exceeds every scale.
    const std::vector<qreal>& scales = bitmapScales();
    return std::find_if(scales.begin(), scales.end(),
                        [&](qreal scale) { return scale >= devicePixelRatio - kRatioSlack; });
}

}  // namespace

const std::vector<qreal>& bitmapScales()
{
    static const std::vector<qreal> scales = scalesInResources();
    return scales;
}

bool isDrawnFor(const QImage& image, qreal devicePixelRatio)
{
    return qAbs(image.devicePixelRatio() - devicePixelRatio) < kRatioSlack;
}

QImage loadBitmapResource(Bitmap bitmap)
{
    return loadBitmapResource(bitmap, primaryScreenRatio());
}

QImage loadBitmapResource(Bitmap bitmap, qreal devicePixelRatio)
{
    const std::vector<qreal>& scales = bitmapScales();
    const auto firstAtOrAbove = firstScaleAtOrAbove(devicePixelRatio);
    // The smallest drawing large enough, then larger ones, then smaller ones downwards (the
    // application icon is drawn at 1x only).
    std::vector<qreal> order(firstAtOrAbove, scales.end());
    // With scales 1, 1.5 and 2, a ratio of 1.25 tries 1.5, 2, 1; a ratio of 3 starts at the end
    // and tries 2, 1.5, 1.
    order.insert(order.end(), std::make_reverse_iterator(firstAtOrAbove), scales.rend());
    for (const qreal scale : order) {
        QImage image = loadAt(bitmap, scale);
        if (!image.isNull())
            return image;
    }
    return {};
}

bool isDrawnForScreen(qreal drawnRatio, qreal devicePixelRatio)
{
    const std::vector<qreal>& scales = bitmapScales();
    const auto suiting = firstScaleAtOrAbove(devicePixelRatio);
    return qAbs(drawnRatio - (suiting != scales.end() ? *suiting : scales.back())) < kRatioSlack;
}

QImage redrawnForScreen(std::optional<Bitmap> bitmap, const QImage& shown, qreal devicePixelRatio)
{
    if (!bitmap || (!shown.isNull() && isDrawnForScreen(shown.devicePixelRatio(), devicePixelRatio)))
        return {};
    return loadBitmapResource(*bitmap, devicePixelRatio);
}

}  // namespace velunor
