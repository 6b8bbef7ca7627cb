#pragma once
// The tests of this folder run with QT_SCALE_FACTOR set (see tests/CMakeLists.txt): windows are
// laid out in logical pixels and pictured in device pixels.
#include <QColor>
#include <QGuiApplication>
#include <QImage>
#include <QPalette>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <set>

namespace velunor::test {

inline qreal screenRatio()
{
    return QGuiApplication::primaryScreen()->devicePixelRatio();
}

// A shown window in one flat colour that holds the control under test.
class FlatWindow : public QWidget {
public:
    static inline const QColor kColour{10, 20, 30};

    FlatWindow()
    {
        setAutoFillBackground(true);
        QPalette colours = palette();
        colours.setColor(QPalette::Window, kColour);
        setPalette(colours);
        resize(420, 560);
    }

    // Shown, then pictured in device pixels.
    QImage picture()
    {
        if (!isVisible()) {
            show();
            (void)QTest::qWaitForWindowExposed(this);
        }
        QCoreApplication::processEvents();
        return grab().toImage().convertToFormat(QImage::Format_RGB32);
    }
};

inline std::set<QRgb> coloursIn(const QImage& image, const QRect& area)
{
    std::set<QRgb> colours;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            colours.insert(image.pixel(x, y) & RGB_MASK);
    return colours;
}

}  // namespace velunor::test
