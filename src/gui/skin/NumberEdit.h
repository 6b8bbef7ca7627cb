#pragma once
// Two-digit numeric entry field over NumEditRules. After an accepted change it signals changed()
// while the field holds fewer than two characters and filled() once it holds two, so the page
// can move on to the next field.
#include "core/skin/NumEditRules.h"

#include <QLineEdit>

namespace velunor {

class NumberEdit : public QLineEdit {
    Q_OBJECT
public:
    explicit NumberEdit(QWidget* parent = nullptr);

    // Called once: "Arial" as high as the field minus 2 pixels, the limits, the text limit, and
    // the fallback shown as the value.
    void setupField(uint16_t minimum, uint16_t maximum, uint16_t fallback, int maxCharacters);
    uint16_t value() const { return rules_.value(); }
    uint16_t minimum() const { return rules_.minimum(); }
    uint16_t maximum() const { return rules_.maximum(); }

signals:
    void changed();
    void filled();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void onTextChanged(const QString& text);
    void showOwnText(const std::string& text);

    NumEditRules rules_;
    bool busy_ = false;
};

}  // namespace velunor
