#pragma once
// A modal two-button question box whose button captions follow the program's language. Skinned
// like the other dialogs: its face carries the caption on the title strip, the cross on the strip
// declines, and the box grows to the height of its text.
#include "core/settings/Language.h"
#include "core/skin/MessageBoxCaptions.h"
#include "gui/skin/SkinnedDialog.h"

class QLabel;
class QPushButton;

namespace velunor {

class SkinnedMessageBox : public SkinnedDialog {
    Q_OBJECT
public:
    explicit SkinnedMessageBox(QWidget* parent = nullptr);

    // A null text or caption keeps the previous one. Accepted by the first button; declined by
    // the second, the close cross or Escape.
    MessageAnswer showMessage(const QString& text, const QString& caption, MessageButtons buttons, Language language);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void applyTexts();
    void fitToText();

    QString text_;
    QString caption_;
    Language language_ = Language::English;
    MessageButtons buttons_ = MessageButtons::OkCancel;
    QLabel* textLabel_;
    QPushButton* okButton_;  // the first button, the default
    QPushButton* cancelButton_;
};

}  // namespace velunor
