#pragma once
// The question asked when network time cannot be had: calibrate with the computer's own time?
// Its face is one picture in the user's language; OK and Cancel answer it, the cross is Cancel.
#include "ui/controls/CMyBitmapButton.h"
#include "ui/controls/SkinnedBackground.h"

#include <QDialog>

namespace velunor {

class CCalibTimePromptDlg : public QDialog {
    Q_OBJECT
public:
    // Centred over the parent when there is one.
    explicit CCalibTimePromptDlg(QWidget* parent = nullptr);

    // 1 Chinese, anything else English; set before the dialog is shown.
    void SetLanguage(int language) { language_ = language; }
    int Language() const { return language_; }
    int BackgroundId() const { return background_.Id(); }

    CMyBitmapButton& OkButton() { return ok_; }
    CMyBitmapButton& CancelButton() { return cancel_; }
    CMyBitmapButton& CloseButton() { return close_; }

    static constexpr int kWidth = 440;
    static constexpr int kHeight = 277;

protected:
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void ApplyLanguage(int language);
    void CentreOverParent();

    int language_ = 0;
    bool initialised_ = false;
    SkinnedBackground background_;
    CMyBitmapButton ok_;
    CMyBitmapButton cancel_;
    CMyBitmapButton close_;
};

}  // namespace velunor
