#pragma once
// The help panel: a borderless picture with rounded corners that shows the calibration
// instructions in the program's language, with a close cross, docked at the right edge of the
// main window. It can be dragged by any point of its picture. Its link to the maker's site is
// kept but never shown.
#include "ui/controls/SkinnedBackground.h"

#include <QDialog>

namespace velunor {

class CMyBitmapButton;
class CMyHyperLink;

class CHelpDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kEnglishSkinId = 210;
    static constexpr int kChineseSkinId = 209;
    static constexpr int kCloseButtonSkinId = 137;

    // Built in `language` (1 Chinese, anything else English) at the owner's top-right corner;
    // the owner shows it.
    CHelpDlg(int language, QWidget* owner);

    // Switches the picture and the link's text to `language`; the size and shape stay.
    void ApplyLanguage(int language);
    int Language() const { return language_; }

    // The owner's record of whether the panel is shown.
    bool IsShownRecorded() const { return shown_; }
    void RecordShown(bool shown) { shown_ = shown; }

    // Puts the panel's top-left corner at the owner's top-right corner, keeping its size.
    void DockBeside(const QWidget& owner);

    CMyBitmapButton* CloseButton() const { return closeButton_; }
    CMyHyperLink* Link() const { return link_; }

public slots:
    // The close cross, Enter and Escape hide the panel, and the record follows.
    void done(int result) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void PlaceLink();

    SkinnedBackground skin_;
    CMyHyperLink* link_;
    CMyBitmapButton* closeButton_;
    bool shown_ = false;
    int language_;
};

}  // namespace velunor
