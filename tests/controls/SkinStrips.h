#pragma once
// Plain skin strips of the right layout for the control tests: every frame a solid colour of
// its own, so a grabbed pixel tells which frame is showing.
#include <QColor>
#include <QImage>
#include <QWidget>

namespace velunor::test {

inline const QColor kKeyRed(255, 0, 0);
inline const QColor kParentColor(10, 20, 30);

// A colour per frame index, none of them the red key or white.
QColor frameColor(int frame);
// frames side by side, each frameSize, plus extraColumns of key red at the right.
QImage frameStrip(int frames, QSize frameSize, int extraColumns = 0);
// The index of the frame colour, or -1.
int frameOfColor(const QColor& color);

// A shown top-level window painted in kParentColor, to hold the control under test.
class ParentWindow : public QWidget {
public:
    ParentWindow();
    void showAndWait();
    QColor pixelAt(QPoint pos);
};

}  // namespace velunor::test
