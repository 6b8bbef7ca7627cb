/*
 * Turns a plain Enter that reaches the dialog into a click on its default button. A control that
 * accepts the key first keeps it, because the filter sits on the dialog alone.
 */
#include "gui/skin/DialogKeys.h"

#include "gui/skin/EnterKey.h"
#include "gui/skin/SkinnedButton.h"

#include <QDialog>

namespace velunor {

DialogKeys::DialogKeys(QDialog& dialog, SkinnedButton* defaultButton)
    : QObject(&dialog), dialog_(dialog), defaultButton_(defaultButton)
{
    dialog_.installEventFilter(this);
}

bool DialogKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != &dialog_ || event->type() != QEvent::KeyPress)
        return false;
    const auto* key = static_cast<QKeyEvent*>(event);
    if (!isPlainEnter(*key))
        return false;
    // Holding the key presses the button once.
    SkinnedButton* button = defaultButton_;
    if (button && !key->isAutoRepeat() && button->isVisibleTo(&dialog_) && button->isEnabled())
        button->click();
    // Consumed even when nothing was clicked, so QDialog's own Enter handling does not run as
    // well.
    return true;
}

}  // namespace velunor
