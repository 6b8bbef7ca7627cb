#pragma once
// The borderless tip that shows a list item's whole text right over the item, in the colours of
// the list's chosen row.
#include <QLabel>

namespace velunor {

class ComboItemTip : public QLabel {
    Q_OBJECT
public:
    explicit ComboItemTip(QWidget* owner);
    // Shows text at globalTopLeft, as high as the item.
    void showAt(QPoint globalTopLeft, const QString& text, const QFont& font, int itemHeight);
};

}  // namespace velunor
