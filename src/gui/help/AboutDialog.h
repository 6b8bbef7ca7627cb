#pragma once
// The about box: a small dark panel in the program's style with the program's icon, its name
// and version, and an OK button in the program's language, which Enter gives too. run modally from
// the main window.
#include "core/settings/Language.h"
#include "gui/skin/SkinnedDialog.h"

#include <QImage>

namespace velunor {

class SkinnedButton;

class AboutDialog : public SkinnedDialog {
    Q_OBJECT
public:
    // `language`: 1 Chinese, anything else English.
    explicit AboutDialog(Language language, QWidget* parent = nullptr);

    SkinnedButton* okButton() const { return okButton_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void drawPanel(QPainter& painter) const;
    void drawIcon(QPainter& painter) const;
    void drawTitle(QPainter& painter) const;

    QImage icon_;
    SkinnedButton* okButton_;
};

}  // namespace velunor
