#include "gui/skin/AccessibleText.h"

#include "gui/skin/SkinAccessibility.h"

namespace velunor {

AccessibleText::AccessibleText(QAccessible::Role role, QWidget* parent) : QWidget(parent)
{
    setAccessibleRole(*this, role);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
}

void AccessibleText::setText(const QString& text)
{
    if (text == accessibleName() && isHidden() == text.isEmpty())
        return;
    // The widget's own name change tells assistive technology; no text, nothing to read.
    setAccessibleName(text);
    setVisible(!text.isEmpty());
}

}  // namespace velunor
