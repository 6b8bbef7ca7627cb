#include "ui/controls/CNumEdit.h"

#include "platform/Messages.h"

#include <QKeyEvent>

#include <algorithm>

namespace velunor {

namespace {

// Keys that never produce a character in the field: editing, moving and dialog keys.
bool IsEditingOrDialogKey(int key)
{
    switch (key) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        return true;
    default:
        return false;
    }
}

}  // namespace

CNumEdit::CNumEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignCenter);
    // Digits only: nothing may arrive by pasting or dropping either.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    connect(this, &QLineEdit::textChanged, this, &CNumEdit::OnTextChanged);
}

void CNumEdit::SetupField(uint16_t minimum, uint16_t maximum, uint16_t fallback, int maxCharacters)
{
    QFont field = font();
    field.setFamily(QStringLiteral("Arial"));
    // The client area is inside a one-pixel border.
    field.setPixelSize(std::max(1, height() - 2 - 2));
    setFont(field);
    setMaxLength(maxCharacters);
    ShowOwnText(rules_.Setup(minimum, maximum, fallback));
}

void CNumEdit::keyPressEvent(QKeyEvent* event)
{
    if (IsEditingOrDialogKey(event->key()) || event->text().isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const char32_t ch = event->text().toUcs4().value(0);
    if (!NumEditRules::AdmitsCharacter(ch)) {
        event->accept();
        return;
    }
    const auto overwrite = NumEditRules::OverwriteWhenFull(text().toStdString(), cursorPosition(),
                                                           hasSelectedText(), ch);
    if (!overwrite) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Setting the text runs the change rules like any other change.
    setText(QString::fromStdString(overwrite->text));
    setCursorPosition(overwrite->caret);
    event->accept();
}

void CNumEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    rules_.OnSetFocus();
    ShowOwnText({});
}

void CNumEdit::focusOutEvent(QFocusEvent* event)
{
    ShowOwnText(rules_.OnKillFocus(text().toStdString()));
    QLineEdit::focusOutEvent(event);
}

void CNumEdit::OnTextChanged(const QString& text)
{
    if (busy_)
        return;
    const NumEditChange change = rules_.OnChange(text.toStdString());
    if (change.replacement)
        ShowOwnText(*change.replacement);
    Post(change.notice == NumEditNotice::Filled ? WM_NUMEDIT_FILLED : WM_NUMEDIT_CHANGED);
}

void CNumEdit::ShowOwnText(const std::string& text)
{
    busy_ = true;
    setText(QString::fromStdString(text));
    // Like the platform's edit, a new text puts the caret at the start, so the next digit
    // overwrites.
    setCursorPosition(0);
    busy_ = false;
}

void CNumEdit::Post(uint32_t message)
{
    if (parentTarget_)
        parentTarget_->PostMessage(message, reinterpret_cast<uintptr_t>(this), 0);
}

}  // namespace velunor
