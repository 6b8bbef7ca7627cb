#pragma once
// A modal two-button question box whose button captions follow the program's language.
#include "core/settings/Language.h"
#include "core/skin/MessageBoxCaptions.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace velunor {

class SkinnedMessageBox : public QDialog {
    Q_OBJECT
public:
    explicit SkinnedMessageBox(QWidget* parent = nullptr);

    // texts are UTF-8; a null text or caption keeps the previous one. Language 0 is English, any
    // other Simplified Chinese. Accepted by the first button; declined by the second, the
    // close box or Escape.
    MessageAnswer showMessage(const char* text, const char* caption, MessageButtons buttons, Language language);

private:
    void applyTexts();

    QString text_;
    QString caption_;
    Language language_ = Language::English;
    MessageButtons buttons_ = MessageButtons::OkCancel;
    QLabel* textLabel_;      // static 1025
    QPushButton* okButton_;  // button 1, the default
    QPushButton* cancelButton_;
};

}  // namespace velunor
