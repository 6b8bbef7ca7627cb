/*
 * Asks a question in a fixed-size dialog with two buttons and returns the answer. The constructor
 * lays out the label and buttons once; each ShowMessage call stores its arguments, fills the
 * widgets through ApplyTexts and blocks in exec until the box closes, so one box can be shown
 * repeatedly.
 */
#include "ui/controls/CMyMessageBox.h"

#include <QLabel>
#include <QPushButton>

namespace velunor {

namespace {

// Dialog units of the box's template font ("MS Sans Serif" 8) in pixels: 6 by 13 base units,
// rounded as the platform maps them.
constexpr int DluX(int units)
{
    // Adding half the divisor rounds to the nearest pixel for units that are not negative: 7 units
    // are 10.5 pixels and give 44 / 4 = 11.
    return (units * 6 + 2) / 4;
}
constexpr int DluY(int units)
{
    // Likewise, 14 units are 22.75 pixels and give 186 / 8 = 23.
    return (units * 13 + 4) / 8;
}

QRect DluRect(int x, int y, int width, int height)
{
    return QRect(DluX(x), DluY(y), DluX(width), DluY(height));
}

}  // namespace

CMyMessageBox::CMyMessageBox(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      textLabel_(new QLabel(this)),
      okButton_(new QPushButton(this)),
      cancelButton_(new QPushButton(this))
{
    setFont(QFont(QStringLiteral("MS Sans Serif"), 8));
    setFixedSize(DluX(238), DluY(61));

    textLabel_->setObjectName(QStringLiteral("text"));
    textLabel_->setGeometry(DluRect(7, 14, 224, 18));
    textLabel_->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    textLabel_->setWordWrap(true);
    // Plain text keeps a message that contains markup characters from being shown as rich text.
    textLabel_->setTextFormat(Qt::PlainText);

    okButton_->setObjectName(QStringLiteral("ok"));
    okButton_->setGeometry(DluRect(44, 40, 50, 14));
    okButton_->setDefault(true);
    okButton_->setAutoDefault(true);
    connect(okButton_, &QPushButton::clicked, this, [this] { done(IDOK); });

    cancelButton_->setObjectName(QStringLiteral("cancel"));
    cancelButton_->setGeometry(DluRect(145, 40, 50, 14));
    // Otherwise Enter would press this button when it has the focus, instead of the default one.
    cancelButton_->setAutoDefault(false);
    connect(cancelButton_, &QPushButton::clicked, this, [this] { done(IDCANCEL); });
}

int CMyMessageBox::ShowMessage(const char* text, const char* caption, int style, int language)
{
    if (text)
        text_ = QString::fromUtf8(text);
    if (caption)
        caption_ = QString::fromUtf8(caption);
    language_ = language;
    style_ = style;
    ApplyTexts();
    // The box may have been closed with the focus on the second button, so each showing puts it
    // back on the first.
    okButton_->setFocus();
    // Escape and the close box reject the box, which answers as the second button.
    return exec() == IDOK ? IDOK : IDCANCEL;
}

void CMyMessageBox::ApplyTexts()
{
    textLabel_->setText(text_);
    setWindowTitle(caption_);
    // Looked up on every showing, so a new style or language takes effect at the next call.
    const MessageBoxCaptions captions = CaptionsFor(style_, language_);
    okButton_->setText(QString::fromUtf8(captions.first));
    cancelButton_->setText(QString::fromUtf8(captions.second));
}

}  // namespace velunor
