#pragma once
// A text that a widget draws itself (a readout, a status line), shown to assistive technology: an
// invisible widget over the place where the text is drawn, which the pointer passes through,
// named by the text and with the role its owner gives (static text, or a status bar for a line
// that reports what happens). A new text raises a name change, which screen readers follow.
#include <QAccessible>
#include <QWidget>

namespace velunor {

class AccessibleText : public QWidget {
    Q_OBJECT
public:
    AccessibleText(QAccessible::Role role, QWidget* parent);

    // Raises the name change only when the text differs; an empty text hides the widget.
    void setText(const QString& text);
    QString text() const { return accessibleName(); }
};

}  // namespace velunor
