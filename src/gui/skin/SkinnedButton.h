#pragma once
// The push button of every window: its whole face is one frame of a horizontal strip of four
// frames (disabled, normal, hover, pressed), or eight with a checked half (a check box). Draws no
// caption. It takes the keyboard focus by Tab only, never by the mouse, and then marks it; Space
// presses it, and Enter or Return clicks a push button (a check box leaves them to its dialog).
#include "artwork/BitmapTable.h"
#include "core/skin/ButtonState.h"
#include "core/skin/KeyboardCue.h"

#include <QColor>
#include <QImage>
#include <QWidget>

class QAction;

namespace velunor {

class SkinnedButton : public QWidget {
    Q_OBJECT
public:
    explicit SkinnedButton(QWidget* parent = nullptr);

    // Loads the strip by name, sizes the button to one frame, raises it and shows it when
    // asked. A failed load leaves no skin (nothing drawn, size kept) and returns false. A strip
    // loaded by name is drawn again when the button comes to a screen of another density.
    bool setSkin(Bitmap bitmap, const QColor& transparent, bool hasCheckedFrames = false, bool visible = true);
    bool setSkin(const QImage& strip, const QColor& transparent, bool hasCheckedFrames = false,
                 bool visible = true);

    // The check state shown by an eight-frame strip; the button never flips it by itself.
    void setChecked(bool checked);
    bool isChecked() const { return checked_; }
    // Eight frames: a check box, which its owner checks and unchecks on a click.
    bool isCheckBox() const { return hasCheckedFrames_; }
    // Kept for the owners; the button draws no caption.
    void setTextColors(const QColor& normal, const QColor& disabled);

    ButtonState state() const { return mouse_.state(); }
    int frameIndex() const;
    // One frame's size in logical pixels: the button's size.
    QSize cellSize() const;
    bool isFocusCueShown() const { return cue_.shown(hasFocus()); }

    // Clicks as the keyboard does: the owner's handler runs over the pressed frame.
    void click();
    // Binds the button to a command: a click triggers it, and the button is enabled with it.
    void setAction(QAction* action);

signals:
    // Emitted before the face leaves its pressed frame, so a modal handler runs over it.
    void clicked();

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Ends a Space press: clicks when the tracker says so, then the face follows the pointer.
    void releaseSpace();
    QRect focusCueFrame() const;
    // Takes the strip's frames and keys it; size and visibility stay.
    void adoptStrip(const QImage& strip);

    QImage skin_;  // colour-keyed strip
    std::optional<Bitmap> skinBitmap_;  // where skin_ came from; none: given as a picture
    QColor transparent_;
    bool hasCheckedFrames_ = false;
    int frameWidth_ = 0;  // in the strip's own pixels
    int frameHeight_ = 0;
    QColor normalTextColor_{0, 0, 0};
    QColor disabledTextColor_{128, 128, 128};
    bool checked_ = false;
    bool clicking_ = false;  // the owner is handling a click
    ButtonMouseTracker mouse_;
    KeyboardCue cue_;
};

}  // namespace velunor
