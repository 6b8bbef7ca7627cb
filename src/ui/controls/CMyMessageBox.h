#pragma once
// A modal two-button question box whose button captions follow the program's language.
#include "ui/controls/MessageBoxCaptions.h"

#include <QDialog>

class QLabel;
class QPushButton;

namespace velunor {

class CMyMessageBox : public QDialog {
    Q_OBJECT
public:
    explicit CMyMessageBox(QWidget* parent = nullptr);

    // Texts are UTF-8; a null text or caption keeps the previous one. Language 0 is English, any
    // other Simplified Chinese. Returns IDOK for the first button, IDCANCEL for the second, the
    // close box or Escape.
    int ShowMessage(const char* text, const char* caption, int style, int language);

private:
    void ApplyTexts();

    QString text_;
    QString caption_;
    int language_ = 0;
    int style_ = MB_OKCANCEL;
    QLabel* textLabel_;      // static 1025
    QPushButton* okButton_;  // button 1, the default
    QPushButton* cancelButton_;
};

}  // namespace velunor
