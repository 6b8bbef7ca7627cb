#include "gui/skin/ComboItemTip.h"

#include "gui/skin/DropDownColours.h"

#include <QFontMetrics>

namespace velunor {

ComboItemTip::ComboItemTip(QWidget* owner)
    : QLabel(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowTransparentForInput)
{
    // It opens right under the pointer: the window system must pass the pointer through to the
    // list below, or the list would see the pointer leave and hide the tip at once.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setTextFormat(Qt::PlainText);
    setContentsMargins(0, 0, 0, 0);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, dropDownColours::kHighlight);
    colors.setColor(QPalette::WindowText, dropDownColours::kHighlightText);
    setPalette(colors);
}

void ComboItemTip::showAt(QPoint globalTopLeft, const QString& text, const QFont& font,
                          int itemHeight)
{
    setFont(font);
    setText(text);
    setGeometry(QRect(globalTopLeft, QSize(QFontMetrics(font).horizontalAdvance(text), itemHeight)));
    show();
    raise();
}

}  // namespace velunor
