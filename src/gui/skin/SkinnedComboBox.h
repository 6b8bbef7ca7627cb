#pragma once
// The drop-down selector of the settings pages: a face painted from a four-frame strip with the
// selected text over it (its tooltip shows the whole text when the face cuts it), an open list
// in the skin's colours as wide as its longest entry, and a tip that shows an item's whole text
// when the screen still cuts the list. It takes the keyboard focus by Tab only and
// then marks it; the keys work as on any drop-down list (arrows choose, Space, F4 or Alt+Down
// open the list). The wheel never chooses.
#include "core/zones/ComboItems.h"
#include "artwork/BitmapTable.h"
#include "core/skin/ButtonState.h"
#include "core/skin/KeyboardCue.h"

#include <QColor>
#include <QComboBox>
#include <QImage>
#include <QMargins>

namespace velunor {

class ComboItemTip;

class SkinnedComboBox : public QComboBox, public IComboItems {
    Q_OBJECT
public:
    explicit SkinnedComboBox(QWidget* parent = nullptr);
    ~SkinnedComboBox() override;

    // The item operations the owners and the zone table use (texts in UTF-8); selecting from
    // code does not notify.
    int count() const override;
    void clear() override;
    void addItem(const std::string& text) override;
    void insertItem(int index, const std::string& text) override;
    void removeItem(int index) override;
    // An index past the items selects none (-1).
    void setCurrentIndex(int index) override;

    void setTextColors(const QColor& normal, const QColor& disabled);
    void setTextMargins(int left, int top, int right, int bottom);
    // Loads the face strip by name and sizes the control to one frame; shows and raises
    // it. A failed load leaves the face unpainted (the list still works) and returns false.
    bool setSkin(Bitmap bitmap, const QColor& transparent);
    bool setSkin(const QImage& strip, const QColor& transparent);

    ButtonState state() const { return state_; }
    QSize cellSize() const;
    bool isFocusCueShown() const { return cue_.shown(hasFocus()); }

    // The tip over the open list; the list's mouse moves and repaints call updateItemTip.
    bool isItemTipVisible() const;
    QString itemTipText() const;
    void updateItemTip(QPoint listViewportPos);
    // The selected text when the face cannot show it whole, else empty: the face's tooltip.
    QString faceTipText() const;

    void showPopup() override;
    void hidePopup() override;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void setState(ButtonState state);
    void hideItemTip();
    void drawFace(QPainter& painter) const;
    void skinOpenList();
    int longestItemWidth() const;

    // Takes the strip's frames; size and visibility stay.
    void adoptStrip(const QImage& strip);

    QImage skin_;  // plain strip; the composed face is colour-keyed as a whole
    std::optional<Bitmap> skinBitmap_;  // where skin_ came from; none: given as a picture
    QColor transparent_;
    bool tracking_ = false;
    ButtonState state_ = ButtonState::Normal;
    int frameWidth_ = 0;  // in the strip's own pixels
    int frameHeight_ = 0;
    QColor normalTextColor_{0, 0, 0};
    QColor disabledTextColor_{128, 128, 128};
    QMargins textMargins_;
    ComboItemTip* itemTip_;
    KeyboardCue cue_;
};

}  // namespace velunor
