/*
 * Shows a frameless question whose text is part of a picture, and reports the answer as the
 * QDialog result. The constructor only wires the buttons; pictures and positions wait for the
 * first show, so that SetLanguage() can be called in between.
 */
#include "signal/CCalibTimePromptDlg.h"

#include "ui/controls/DragByBackground.h"

#include <QPainter>

namespace velunor {
namespace {

constexpr int kEnglishBackground = 212;
constexpr int kChineseBackground = 211;
constexpr int kEnglishOk = 177;
constexpr int kChineseOk = 175;
constexpr int kEnglishCancel = 174;
constexpr int kChineseCancel = 173;
constexpr int kCloseStrip = 137;
constexpr int kCornerDiameter = 16;

}  // namespace

// The buttons are members as well as Qt children: they are destroyed before the QDialog base and
// leave its child list, so it does not delete them again.
CCalibTimePromptDlg::CCalibTimePromptDlg(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ok_(this), cancel_(this), close_(this)
{
    setObjectName(QStringLiteral("calibrationPrompt"));
    ok_.setObjectName(QStringLiteral("ok"));
    cancel_.setObjectName(QStringLiteral("cancel"));
    close_.setObjectName(QStringLiteral("close"));
    // The template's size until a picture gives the real one (187 x 94 dialog units).
    resize(kWidth, kHeight);
    new DragByBackground(*this);
    connect(&ok_, &CMyBitmapButton::clicked, this, &QDialog::accept);
    connect(&cancel_, &CMyBitmapButton::clicked, this, &QDialog::reject);
    connect(&close_, &CMyBitmapButton::clicked, this, &QDialog::reject);
}

void CCalibTimePromptDlg::showEvent(QShowEvent* event)
{
    // Done once: a later show keeps the place the dialog was dragged to, and also the language of
    // the first show.
    if (!initialised_) {
        initialised_ = true;
        CentreOverParent();
        ApplyLanguage(language_);
        close_.SetSkin(kCloseStrip, kColorKeyRed);
        close_.move(405, 5);
        ok_.move(242, 224);
        cancel_.move(329, 224);
    }
    QDialog::showEvent(event);
}

void CCalibTimePromptDlg::CentreOverParent()
{
    const QWidget* owner = parentWidget();
    if (!owner)
        return;
    // Uses the top-level window around the parent, frame included. A frame 1000 wide at left 100
    // puts the dialog at 100 + (1000 - 440) / 2 = 380.
    const QRect frame = owner->window()->frameGeometry();
    move(frame.left() + (frame.width() - kWidth) / 2, frame.top() + (frame.height() - kHeight) / 2);
}

void CCalibTimePromptDlg::ApplyLanguage(int language)
{
    const bool chinese = language == 1;
    background_.Set(*this, chinese ? kChineseBackground : kEnglishBackground, kCornerDiameter);
    ok_.SetSkin(chinese ? kChineseOk : kEnglishOk, kColorKeyRed);
    cancel_.SetSkin(chinese ? kChineseCancel : kEnglishCancel, kColorKeyRed);
}

void CCalibTimePromptDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    background_.Paint(painter);
}

}  // namespace velunor
