#include "gui/skin/SkinnedMessageBox.h"

#include "gui/skin/ArmedAnswer.h"
#include "gui/skin/DialogFace.h"
#include "gui/skin/RoundedCorners.h"

#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>

namespace velunor {

namespace {

// As wide as the other dialogs, the buttons where the calibration prompt has OK and Cancel.
constexpr int kWidth = 440;
constexpr int kCornerDiameter = 16;
constexpr int kTextTop = kDialogFaceTitleHeight + 18;
constexpr int kTextMargin = 24;
constexpr int kMinTextHeight = 40;
constexpr int kGapAboveButtons = 18;
constexpr QSize kButtonSize(79, 33);
constexpr int kOkLeft = 242;
constexpr int kCancelLeft = 329;
constexpr int kBottomMargin = 20;
constexpr QPoint kClosePlace(405, 5);

}  // namespace

SkinnedMessageBox::SkinnedMessageBox(QWidget* parent)
    : SkinnedDialog(parent, kCornerDiameter),
      textLabel_(new QLabel(this)),
      okButton_(new QPushButton(this)),
      cancelButton_(new QPushButton(this))
{
    setFont(dialogFaceFont(15));
    setStyleSheet(dialogFaceStyleSheet());
    addCloseButton(QStringLiteral("close"), kClosePlace);

    textLabel_->setObjectName(QStringLiteral("text"));
    textLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    textLabel_->setWordWrap(true);
    textLabel_->setTextFormat(Qt::PlainText);

    okButton_->setObjectName(QStringLiteral("ok"));
    okButton_->setDefault(true);
    okButton_->setAutoDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    cancelButton_->setObjectName(QStringLiteral("cancel"));
    // Focused by Tab, it answers Enter itself and shows that it will: "No" to a question about
    // deleting must never turn into "Yes".
    cancelButton_->setAutoDefault(true);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
    fitToText();
}

MessageAnswer SkinnedMessageBox::showMessage(const QString& text, const QString& caption, MessageButtons buttons,
                                             Language language)
{
    if (!text.isNull())
        text_ = text;
    if (!caption.isNull())
        caption_ = caption;
    language_ = language;
    buttons_ = buttons;
    applyTexts();
    centreOverOwner();
    okButton_->setFocus();
    ArmedAnswer<SkinnedMessageBox>::consult(*this);
    // Escape and the close cross reject the box, which answers as the second button.
    return exec() == QDialog::Accepted ? MessageAnswer::Accepted : MessageAnswer::Declined;
}

void SkinnedMessageBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintDialogFace(painter, size(), caption_);
}

void SkinnedMessageBox::applyTexts()
{
    textLabel_->setText(text_);
    setWindowTitle(caption_);
    nameWindow(caption_, language_);
    const MessageBoxCaptions captions = captionsFor(buttons_, language_);
    okButton_->setText(QString::fromUtf8(captions.first));
    cancelButton_->setText(QString::fromUtf8(captions.second));
    // A notice has nothing to decline: its one button stands where the second would.
    cancelButton_->setVisible(buttons_ != MessageButtons::Ok);
    fitToText();
}

void SkinnedMessageBox::fitToText()
{
    const int textWidth = kWidth - 2 * kTextMargin;
    const int textHeight = std::max(kMinTextHeight, textLabel_->heightForWidth(textWidth));
    textLabel_->setGeometry(kTextMargin, kTextTop, textWidth, textHeight);
    const int buttonTop = kTextTop + textHeight + kGapAboveButtons;
    const int okLeft = buttons_ == MessageButtons::Ok ? kCancelLeft : kOkLeft;
    okButton_->setGeometry(QRect(QPoint(okLeft, buttonTop), kButtonSize));
    cancelButton_->setGeometry(QRect(QPoint(kCancelLeft, buttonTop), kButtonSize));
    setFixedSize(kWidth, buttonTop + kButtonSize.height() + kBottomMargin);
    roundWindowCorners(*this, kCornerDiameter);
    update();
}

}  // namespace velunor
