/*
 * Builds the help panel from a skin picture, a close button and a link that stays hidden.
 * ApplyLanguage swaps the picture and the link text, and the close button ends in done(), which
 * also clears the shown record.
 */
#include "ui/controls/CHelpDlg.h"

#include "platform/ColorRef.h"
#include "ui/controls/CMyBitmapButton.h"
#include "ui/controls/CMyHyperLink.h"
#include "ui/controls/MakerWebAddress.h"
#include "ui/controls/DragByBackground.h"

#include <QPainter>

namespace velunor {
namespace {

constexpr int kChinese = 1;
constexpr int kCornerDiameter = 16;
constexpr QPoint kCloseButtonPlace(552, 10);
constexpr QRect kLinkPlace(50, 596, 500, 80);

QString LinkText(int language)
{
    const QString address = QString::fromUtf8(kMakerWebAddress);
    if (language == kChinese)
        return QString::fromUtf8("校准手表，请进入网站：") + address;
    return QStringLiteral("Calibrate @ ") + address;
}

}  // namespace

CHelpDlg::CHelpDlg(int language, QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint),
      link_(new CMyHyperLink(QString(), QString(), this)),
      closeButton_(new CMyBitmapButton(this)),
      language_(language)
{
    setObjectName(QStringLiteral("helpPanel"));
    setFont(QFont(QStringLiteral("Arial"), 12));
    link_->setObjectName(QStringLiteral("helpLink"));
    closeButton_->setObjectName(QStringLiteral("helpCloseButton"));
    // Docking moves the panel without using its size, so it can come before the skin is set.
    if (owner)
        DockBeside(*owner);
    ApplyLanguage(language_);
    closeButton_->SetSkin(kCloseButtonSkinId, kColorKeyRed, false, true);
    closeButton_->move(kCloseButtonPlace);
    connect(closeButton_, &CMyBitmapButton::clicked, this, &QDialog::reject);
    PlaceLink();
    new DragByBackground(*this);
}

void CHelpDlg::ApplyLanguage(int language)
{
    language_ = language;
    skin_.Set(*this, language == kChinese ? kChineseSkinId : kEnglishSkinId, kCornerDiameter);
    link_->SetLinkText(LinkText(language));
    PlaceLink();
    update();
}

void CHelpDlg::PlaceLink()
{
    link_->setGeometry(kLinkPlace);
    // A child hidden explicitly stays hidden when the panel itself is shown.
    link_->hide();
    link_->SetURL(QString::fromUtf8(kMakerWebAddress));
    link_->SetOpenOnClick(true);
    link_->SetBackgroundColour(RGB(255, 255, 255));
}

void CHelpDlg::DockBeside(const QWidget& owner)
{
    const QRect frame = owner.frameGeometry();
    // The frame includes any window borders: with the owner at x 100 and 300 wide, the panel
    // starts at x 400.
    move(frame.x() + frame.width(), frame.y());
}

void CHelpDlg::done(int result)
{
    // QDialog routes accept() and reject() through here, so the record is cleared whichever of
    // them closes the panel.
    shown_ = false;
    QDialog::done(result);
}

void CHelpDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    skin_.Paint(painter);
}

}  // namespace velunor
