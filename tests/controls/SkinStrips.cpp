/*
 * Draws strips of distinct solid colours and maps a grabbed colour back to its frame index, so one
 * pixel tells what a control inside ParentWindow painted.
 */
#include "SkinStrips.h"

#include <QPainter>
#include <QTest>

namespace velunor::test {

QColor frameColor(int frame)
{
    // Frame 12 gives (248, 44, 244), the last with all parts within 0 to 255.
    return QColor(20 + 19 * frame, 200 - 13 * frame, 40 + 17 * frame);
}

QImage frameStrip(int frames, QSize frameSize, int extraColumns)
{
    QImage strip(frames * frameSize.width() + extraColumns, frameSize.height(),
                 QImage::Format_RGB888);
    strip.fill(kKeyRed);
    QPainter painter(&strip);
    for (int frame = 0; frame < frames; ++frame)
        painter.fillRect(QRect(QPoint(frame * frameSize.width(), 0), frameSize), frameColor(frame));
    return strip;
}

int frameOfColor(const QColor& color)
{
    for (int frame = 0; frame < 16; ++frame) {
        if (frameColor(frame).rgb() == color.rgb())
            return frame;
    }
    return -1;
}

ParentWindow::ParentWindow()
{
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, kParentColor);
    setPalette(colors);
    resize(400, 300);
}

void ParentWindow::showAndWait()
{
    show();
    (void)QTest::qWaitForWindowExposed(this);
}

QColor ParentWindow::pixelAt(QPoint pos)
{
    // The grab includes child widgets, so where a control paints nothing the background colour
    // shows.
    return grab().toImage().pixelColor(pos);
}

}  // namespace velunor::test
