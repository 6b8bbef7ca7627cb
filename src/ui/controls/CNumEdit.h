#pragma once
// Two-digit numeric entry field over NumEditRules. It posts WM_NUMEDIT_CHANGED after an accepted
// change that leaves fewer than two characters and WM_NUMEDIT_FILLED when the field holds two,
// both with wParam = the field (as a pointer value) and lParam 0, so the parent can move on.
#include "platform/MessageTarget.h"
#include "ui/controls/NumEditRules.h"

#include <QLineEdit>

namespace velunor {

class CNumEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit CNumEdit(QWidget* parent = nullptr);

    // Where the notices go (the parent window); none by default, and then nothing is posted.
    void SetMessageTarget(IMessageTarget* parentTarget) { parentTarget_ = parentTarget; }
    // Called once: "Arial" as high as the field minus 2 pixels, the limits, the text limit, and
    // the fallback shown as the value.
    void SetupField(uint16_t minimum, uint16_t maximum, uint16_t fallback, int maxCharacters);
    uint16_t Value() const { return rules_.Value(); }

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void OnTextChanged(const QString& text);
    void ShowOwnText(const std::string& text);
    void Post(uint32_t message);

    NumEditRules rules_;
    IMessageTarget* parentTarget_ = nullptr;
    bool busy_ = false;
};

}  // namespace velunor
