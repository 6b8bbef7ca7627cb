#pragma once
// Enter as a dialog takes it: Return, or the keypad's Enter, without a modifier. Another modifier
// makes another command (Alt+Enter, for one).
#include <QKeyEvent>

namespace velunor {

inline bool isPlainEnter(const QKeyEvent& key)
{
    if (key.key() == Qt::Key_Return)
        return key.modifiers() == Qt::NoModifier;
    return key.key() == Qt::Key_Enter && (key.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace velunor
