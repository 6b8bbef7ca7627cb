/*
 * Keeps one flag that keyboard focus or a key press sets and a lasting focus loss clears; it shows
 * only while focus is held.
 */
#include "core/skin/KeyboardCue.h"

namespace velunor {

void KeyboardCue::focusIn(Qt::FocusReason reason, bool hasFocus)
{
    if (!hasFocus)
        return;
    if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason || reason == Qt::ShortcutFocusReason)
        keyboard_ = true;
}

void KeyboardCue::focusOut(Qt::FocusReason reason)
{
    if (reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason)
        keyboard_ = false;
}

}  // namespace velunor
