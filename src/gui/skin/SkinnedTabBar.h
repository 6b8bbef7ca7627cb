#pragma once
// The page selector of the settings dialog. Each of up to four tab headers is one frame of a
// twelve-frame strip (normal, hover, selected); only the headers are painted, the pages are
// children placed below them by the owner. It takes the keyboard focus by Tab only and then
// marks the selected header; Left and Right choose the neighbouring tab.
#include "artwork/BitmapTable.h"
#include "core/skin/KeyboardCue.h"

#include <QColor>
#include <QImage>
#include <QStringList>
#include <QWidget>

namespace velunor {

class SkinnedTabBar : public QWidget {
    Q_OBJECT
public:
    explicit SkinnedTabBar(QWidget* parent = nullptr);

    // Replaces the strip; every tab header becomes one frame in size. False when the load fails.
    bool setSkin(Bitmap bitmap, const QColor& transparent);
    bool setSkin(const QImage& strip, const QColor& transparent);

    // Inserts a tab at index (clamped to the count); returns its index. The texts are kept for
    // the owner, the headers show pictures.
    int insertItem(int index, const QString& text);
    int count() const { return int(texts_.size()); }
    // The tab's name as assistive technology reads it; empty for an invalid index.
    QString itemText(int index) const { return texts_.value(index); }
    void setItemText(int index, const QString& text);
    // -1 when there are no tabs.
    int currentIndex() const { return current_; }
    // Selects without notifying; an invalid index changes nothing.
    void setCurrentIndex(int index);
    QRect tabRect(int index) const;
    // The tab under the pointer, never the selected one; -1 for none.
    int hoverTab() const { return hoverTab_; }
    // One header's size in logical pixels.
    QSize cellSize() const;
    bool isFocusCueShown() const { return cue_.shown(hasFocus()); }

    // The keyboard's choice: the tab `step` places on (negative: before) the selected one, from
    // the last round to the first when wrapping. Notifies like a click when the tab changes.
    void selectNeighbour(int step, bool wrap);

signals:
    // The user chose another tab (the ordinary selection-change notification).
    void activated();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    int tabAt(QPoint pos) const;
    // Tells assistive technology which tab is selected (and focused, with the focus here).
    void tellSelectedTab();
    void setHoverTab(int tab);

    // Keys the strip and takes its frames; false for a null strip.
    bool adoptStrip(const QImage& strip);

    QImage skin_;  // colour-keyed
    std::optional<Bitmap> skinBitmap_;  // where skin_ came from; none: given as a picture
    QColor transparent_;
    int hoverTab_ = -1;
    int frameWidth_ = 0;  // in the strip's own pixels
    int frameHeight_ = 0;
    QStringList texts_;
    int current_ = -1;
    KeyboardCue cue_;
};

}  // namespace velunor
