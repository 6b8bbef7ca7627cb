#pragma once
// How the skinned controls show themselves to assistive technology: as the standard controls they
// stand for (push button, check box, page tabs, drop-down list, progress bar, link, spin box), with their
// roles, states and actions. A widget that draws something without words of its own takes a
// role from its owner.
#include <QAccessible>

class QWidget;

namespace velunor {

// Registers the skinned controls' accessible interfaces; the controls call it themselves, once
// is enough, more do no harm.
void installSkinAccessibility();

// The role a plain widget shows (a clock, a picture, a piece of text) in place of a client area.
void setAccessibleRole(QWidget& widget, QAccessible::Role role);

}  // namespace velunor
