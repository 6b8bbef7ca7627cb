#pragma once
// Enter and Return in a skinned dialog, as the platform's dialogs have them: they press the
// dialog's default button, unless a focused push button answers them itself. Escape is the
// dialog's own: it rejects it, like its Cancel and its close cross.
#include <QObject>
#include <QPointer>

class QDialog;

namespace velunor {

class SkinnedButton;

class DialogKeys final : public QObject {
    Q_OBJECT
public:
    // Watches the keys that reach `dialog` (its own and those its controls pass on).
    DialogKeys(QDialog& dialog, SkinnedButton* defaultButton);

    // A hidden or disabled default button leaves Enter without effect.
    void setDefaultButton(SkinnedButton* button) { defaultButton_ = button; }
    SkinnedButton* defaultButton() const { return defaultButton_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QDialog& dialog_;
    QPointer<SkinnedButton> defaultButton_;
};

}  // namespace velunor
