#include "gui/skin/SkinnedMessageBox.h"

#include "gui/skin/ArmedAnswer.h"

#include <QLabel>
#include <QPushButton>

namespace velunor {

namespace {

// Dialog units of the box's template font ("MS Sans Serif" 8) in pixels: 6 by 13 base units,
// rounded as the platform maps them.
constexpr int dluX(int units)
{
    return (units * 6 + 2) / 4;
}
constexpr int dluY(int units)
{
    return (units * 13 + 4) / 8;
}

QRect dluRect(int x, int y, int width, int height)
{
    return QRect(dluX(x), dluY(y), dluX(width), dluY(height));
}

}  // namespace

SkinnedMessageBox::SkinnedMessageBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      textLabel_(new QLabel(this)),
      okButton_(new QPushButton(this)),
      cancelButton_(new QPushButton(this))
{
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(dluX(238), dluY(61));

    textLabel_->setObjectName(QStringLiteral("text"));
    textLabel_->setGeometry(dluRect(7, 14, 224, 18));
    textLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    textLabel_->setWordWrap(true);
    textLabel_->setTextFormat(Qt::PlainText);

    okButton_->setObjectName(QStringLiteral("ok"));
    okButton_->setGeometry(dluRect(44, 40, 50, 14));
    okButton_->setDefault(true);
    okButton_->setAutoDefault(true);
    connect(okButton_, &QPushButton::clicked, this, &QDialog::accept);

    cancelButton_->setObjectName(QStringLiteral("cancel"));
    cancelButton_->setGeometry(dluRect(145, 40, 50, 14));
    // Focused by Tab, it answers Enter itself and shows that it will: "No" to a question about
    // deleting must never turn into "Yes".
    cancelButton_->setAutoDefault(true);
    connect(cancelButton_, &QPushButton::clicked, this, &QDialog::reject);
}

MessageAnswer SkinnedMessageBox::showMessage(const char* text, const char* caption, MessageButtons buttons,
                                             Language language)
{
    if (text)
        text_ = QString::fromUtf8(text);
    if (caption)
        caption_ = QString::fromUtf8(caption);
    language_ = language;
    buttons_ = buttons;
    applyTexts();
    okButton_->setFocus();
    ArmedAnswer<SkinnedMessageBox>::consult(*this);
    // Escape and the close box reject the box, which answers as the second button.
    return exec() == QDialog::Accepted ? MessageAnswer::Accepted : MessageAnswer::Declined;
}

void SkinnedMessageBox::applyTexts()
{
    textLabel_->setText(text_);
    setWindowTitle(caption_);
    const MessageBoxCaptions captions = captionsFor(buttons_, language_);
    okButton_->setText(QString::fromUtf8(captions.first));
    cancelButton_->setText(QString::fromUtf8(captions.second));
}

}  // namespace velunor
