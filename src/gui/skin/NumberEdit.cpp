#include "gui/skin/NumberEdit.h"

#include "gui/skin/SkinAccessibility.h"

#include <QAccessible>
#include <QKeyEvent>

#include <algorithm>

namespace velunor {

namespace {

// Keys that never produce a character in the field: editing, moving and dialog keys.
bool isEditingOrDialogKey(int key)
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

NumberEdit::NumberEdit(QWidget* parent) : QLineEdit(parent)
{
    setAlignment(Qt::AlignCenter);
    // Digits only: nothing may arrive by pasting or dropping either.
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(false);
    installSkinAccessibility();
    connect(this, &QLineEdit::textChanged, this, &NumberEdit::onTextChanged);
}

void NumberEdit::setupField(uint16_t minimum, uint16_t maximum, uint16_t fallback, int maxCharacters)
{
    QFont field = font();
    field.setFamily(QStringLiteral("Arial"));
    // The client area is inside a one-pixel border.
    field.setPixelSize(std::max(1, height() - 2 - 2));
    setFont(field);
    setMaxLength(maxCharacters);
    showOwnText(rules_.setup(minimum, maximum, fallback));
}

void NumberEdit::keyPressEvent(QKeyEvent* event)
{
    if (isEditingOrDialogKey(event->key()) || event->text().isEmpty()) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    const char32_t ch = event->text().toUcs4().value(0);
    if (!NumEditRules::admitsCharacter(ch)) {
        event->accept();
        return;
    }
    const auto overwrite = NumEditRules::overwriteWhenFull(text().toStdString(), cursorPosition(),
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

void NumberEdit::focusInEvent(QFocusEvent* event)
{
    QLineEdit::focusInEvent(event);
    rules_.onSetFocus();
    showOwnText({});
}

void NumberEdit::focusOutEvent(QFocusEvent* event)
{
    const std::string typed = text().toStdString();
    const std::string shown = rules_.onKillFocus(typed);
    showOwnText(shown);
    QLineEdit::focusOutEvent(event);
    // An emptied field shows its earlier value again: the owner hears of it like of any change,
    // or it would go on with the value the empty field stood for.
    if (shown != typed)
        emit changed();
}

void NumberEdit::onTextChanged(const QString& text)
{
    if (busy_)
        return;
    const NumEditChange change = rules_.onChange(text.toStdString());
    if (change.replacement)
        showOwnText(*change.replacement);
    // Read as a spin box, the field tells its number, not its characters.
    QAccessibleValueChangeEvent valueChange(this, value());
    QAccessible::updateAccessibility(&valueChange);
    if (change.notice == NumEditNotice::Filled)
        emit filled();
    else
        emit changed();
}

void NumberEdit::showOwnText(const std::string& text)
{
    busy_ = true;
    setText(QString::fromStdString(text));
    // Like the platform's edit, a new text puts the caret at the start, so the next digit
    // overwrites.
    setCursorPosition(0);
    busy_ = false;
}

}  // namespace velunor
