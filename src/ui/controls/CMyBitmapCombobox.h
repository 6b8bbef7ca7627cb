#pragma once
// The drop-down selector of the settings pages: a face painted from a four-frame strip with the
// selected text over it, an owner-drawn list (highlighted or white rows) and a tip that shows an
// item's whole text when it does not fit the list. Ignores the keyboard.
#include "app/ComboItems.h"
#include "platform/ColorRef.h"
#include "ui/controls/ButtonState.h"

#include <QComboBox>
#include <QImage>
#include <QMargins>

namespace velunor {

class ComboItemTip;

class CMyBitmapCombobox : public QComboBox, public IComboItems {
    Q_OBJECT
public:
    explicit CMyBitmapCombobox(QWidget* parent = nullptr);
    ~CMyBitmapCombobox() override;

    // The item operations the owners and the zone table use (texts in UTF-8); selecting from
    // code does not notify.
    int GetCount() const override;
    void ResetContent() override;
    void AddString(const std::string& text) override;
    void InsertString(int index, const std::string& text) override;
    void DeleteString(int index) override;
    void SetCurSel(int index) override;
    int GetCurSel() const;  // -1 for none

    void SetTextColors(COLORREF normal, COLORREF disabled);
    void SetTextMargins(int left, int top, int right, int bottom);
    // Loads the face strip by resource id and sizes the control to one frame; shows and raises
    // it. A failed load leaves the face unpainted (the list still works) and returns false.
    bool SetSkin(int bitmapId, COLORREF transparent);
    bool SetSkin(const QImage& strip, COLORREF transparent);

    ButtonState State() const { return state_; }
    QSize FrameSize() const { return {frameWidth_, frameHeight_}; }

    // The tip over the open list; the list's mouse moves and repaints call UpdateItemTip.
    bool IsItemTipVisible() const;
    QString ItemTipText() const;
    void UpdateItemTip(QPoint listViewportPos);

    void showPopup() override;
    void hidePopup() override;

signals:
    // The user picked an item (the ordinary selection-change notification).
    void selChange(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SetState(ButtonState state);
    void HideItemTip();
    void DrawFace(QPainter& painter) const;

    QImage skin_;  // plain strip; the composed face is colour-keyed as a whole
    COLORREF transparent_ = 0;
    bool tracking_ = false;
    ButtonState state_ = ButtonState::Normal;
    int frameWidth_ = 0;
    int frameHeight_ = 0;
    COLORREF normalTextColor_ = 0x000000;
    COLORREF disabledTextColor_ = 0x808080;
    QMargins textMargins_;
    ComboItemTip* itemTip_;
};

}  // namespace velunor
