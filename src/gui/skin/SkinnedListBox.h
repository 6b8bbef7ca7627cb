#pragma once
// The NTP server list: a background picture behind the list and its unselected rows, a second
// picture behind the selected row, light text. Rows are 16 pixels high; a text too long for its
// row is shortened in the middle, so that both ends of a host name stay in view. Once the keyboard is in
// use, the row that has the keyboard focus is marked while the list holds the focus.
#include "artwork/BitmapTable.h"
#include "core/skin/KeyboardCue.h"

#include <QImage>
#include <QListWidget>

namespace velunor {

class SkinnedListBox : public QListWidget {
    Q_OBJECT
public:
    explicit SkinnedListBox(QWidget* parent = nullptr);

    // Loads the background (the first one also sizes the control) and the selected-row picture.
    // A picture whose load fails keeps the previous one; returns true when both loaded.
    bool setSkin(Bitmap background, Bitmap selectedRow);
    bool setSkin(const QImage& background, const QImage& selectedRow);

    bool isFocusCueShown() const { return cue_.shown(hasFocus()); }
    // Whether the row shows its text whole, at the list's width and font.
    bool rowTextFits(int row) const;

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void drawRow(QPainter& painter, int row, const QRect& rect, bool selected) const;
    int textRoom() const;

    // A null picture keeps the one before.
    bool adoptPictures(const QImage& background, const QImage& selectedRow);

    QImage background_;
    QImage selectedRow_;
    std::optional<Bitmap> backgroundBitmap_;  // where the pictures came from; none: given as pictures
    std::optional<Bitmap> selectedRowBitmap_;
    bool sized_ = false;
    KeyboardCue cue_;
};

}  // namespace velunor
