/*
 * Builds and runs a modal editor for one server name and its NTS choice. ask() fills the fields,
 * runs the dialog and returns chosen_, which accept() writes only after checkServerName() finds no
 * problem. A refused name keeps the dialog open with a hint below the check box, and typing in the
 * field hides that hint again. The child widgets sit at fixed pixel places, while paintEvent()
 * draws the face and title behind them.
 */
#include "gui/settings/AddServerDialog.h"

#include "core/settings/ServerNameRule.h"
#include "core/skin/Captions.h"
#include "gui/skin/DialogFace.h"
#include "gui/skin/RoundedCorners.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>

namespace velunor {

namespace {

// Places and sizes in pixels: as wide as the other dialogs, the buttons where the calibration
// prompt has its OK and Cancel, the hint given two lines.
constexpr QSize kDialogSize(440, 241);
constexpr int kCornerDiameter = 16;
constexpr QRect kNameLabelRect(24, 46, 392, 22);
constexpr QRect kNameEditRect(24, 70, 392, 30);
constexpr QRect kNtsBoxRect(24, 110, 392, 24);
constexpr QRect kHintRect(24, 138, 392, 40);
// OK ends at x = 242 + 79 = 321 and Cancel starts at 329, which leaves 8 pixels between them; both
// end at y = 188 + 33 = 221, 20 above the dialog's lower edge.
constexpr QRect kOkRect(242, 188, 79, 33);
constexpr QRect kCancelRect(329, 188, 79, 33);
constexpr QPoint kClosePlace(405, 5);

QString title(AddServerDialog::Mode mode, bool chinese)
{
    if (mode == AddServerDialog::Mode::Edit)
        return chinese ? QStringLiteral("编辑NTP服务器地址") : QStringLiteral("Edit NTP Server");
    return chinese ? QStringLiteral("添加NTP服务器地址") : QStringLiteral("Add NTP Server");
}

QString nameCaption(bool chinese)
{
    return chinese ? QStringLiteral("服务器名称或地址：") : QStringLiteral("Server name or address:");
}

QString ntsCaption(bool chinese)
{
    return chinese ? QStringLiteral("仅接受经NTS认证的时间") : QStringLiteral("Authenticated (NTS) time only");
}

// None and Empty give an empty text, which showHint() would take as "hide the label"; accept()
// deals with both before it asks for a hint.
QString hintFor(ServerNameProblem problem, bool chinese)
{
    switch (problem) {
    case ServerNameProblem::TooLong:
        return chinese ? QStringLiteral("名称最多%1个字符。").arg(kMaxServerNameBytes)
                       : QStringLiteral("A name has at most %1 characters.").arg(kMaxServerNameBytes);
    case ServerNameProblem::HasSeparator:
        return chinese ? QStringLiteral("名称不能包含\";\"。") : QStringLiteral("A name cannot contain \";\".");
    case ServerNameProblem::HasSpaceOrControl:
        return chinese ? QStringLiteral("名称不能包含空格或换行。") : QStringLiteral("No spaces or line breaks in a name.");
    case ServerNameProblem::BadIPv6Address:
        return chinese ? QStringLiteral("IPv6地址无效，不能带端口。") : QStringLiteral("Not an IPv6 address (no port).");
    case ServerNameProblem::None:
    case ServerNameProblem::Empty:
        break;
    }
    return {};
}

}  // namespace

// Members are initialised in the order the header declares them, so mode_ and language_ come first
// whatever the order written here. The button captions use the parameter, not the member, and so
// don't depend on that order.
AddServerDialog::AddServerDialog(Mode mode, Language language, QWidget* parent)
    : SkinnedDialog(parent, kCornerDiameter),
      nameLabel_(new QLabel(this)),
      nameEdit_(new QLineEdit(this)),
      ntsBox_(new QCheckBox(this)),
      okButton_(new QPushButton(captionText(Caption::Ok, language), this)),
      cancelButton_(new QPushButton(captionText(Caption::Cancel, language), this)),
      hint_(new QLabel(this)),
      mode_(mode),
      language_(language)
{
    const bool chinese = language == Language::Chinese;
    setWindowTitle(title(mode, chinese));
    setFixedSize(kDialogSize);
    roundWindowCorners(*this, kCornerDiameter);
    setFont(dialogFaceFont(14));
    setStyleSheet(dialogFaceStyleSheet());
    addCloseButton(QStringLiteral("closeButton"), kClosePlace);
    // Reads the title back, so setWindowTitle() has to come first; paintEvent() draws the same
    // title.
    nameWindow(windowTitle(), language);
    nameLabel_->setObjectName(QStringLiteral("nameLabel"));
    nameLabel_->setGeometry(kNameLabelRect);
    nameLabel_->setText(nameCaption(chinese));
    nameLabel_->setBuddy(nameEdit_);
    nameEdit_->setObjectName(QStringLiteral("nameEdit"));
    nameEdit_->setGeometry(kNameEditRect);
    ntsBox_->setObjectName(QStringLiteral("ntsBox"));
    ntsBox_->setGeometry(kNtsBoxRect);
    ntsBox_->setText(ntsCaption(chinese));
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(kOkRect);
    // Enter in the name field presses this button and so goes through the check in accept().
    okButton_->setDefault(true);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setGeometry(kCancelRect);
    hint_->setObjectName(QStringLiteral("hintLabel"));
    hint_->setGeometry(kHintRect);
    hint_->setWordWrap(true);
    hint_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Shown only with a hint in it, so that a screen reader meets no empty text.
    hint_->hide();
    // What was refused is no longer there once the user changes it.
    connect(nameEdit_, &QLineEdit::textEdited, this, [this] { showHint({}); });
    connect(okButton_, &QPushButton::clicked, this, &AddServerDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &AddServerDialog::reject);
}

// Both fields and the hint are set afresh on each call, so nothing from an earlier run shows
// through. In add mode `shown` is ignored and the box starts unchecked.
std::optional<ServerChoice> AddServerDialog::ask(const ServerChoice& shown)
{
    const bool editing = mode_ == Mode::Edit;
    // setText() does not emit textEdited, so filling the field here does not run the handler that
    // hides the hint.
    nameEdit_->setText(editing ? QString::fromStdString(shown.name) : QString());
    ntsBox_->setChecked(editing && shown.nts);
    showHint({});
    centreOverOwner();
    if (exec() != QDialog::Accepted)
        return std::nullopt;
    return chosen_;
}

// Returning without QDialog::accept() keeps exec() in ask() running, which is how a refused name
// leaves the dialog open.
void AddServerDialog::accept()
{
    // A pasted name often brings a blank or a line break at one end.
    const std::string name = nameEdit_->text().trimmed().toStdString();
    const ServerNameProblem problem = checkServerName(name);
    // A name of blanks only, such as three spaces, is trimmed to nothing and ends here: the dialog
    // stays open without a hint.
    if (problem == ServerNameProblem::Empty)
        return;
    if (problem != ServerNameProblem::None) {
        showHint(hintFor(problem, language_ == Language::Chinese));
        return;
    }
    // ask() reads this once exec() has ended with Accepted; no other path writes it.
    chosen_ = {name, ntsBox_->isChecked()};
    QDialog::accept();
}

void AddServerDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintDialogFace(painter, size(), windowTitle());
}

// One call serves both to show a refusal and to clear it, since the label's visibility follows the
// text.
void AddServerDialog::showHint(const QString& text)
{
    hint_->setText(text);
    hint_->setVisible(!text.isEmpty());
    nameEdit_->setFocus();
}

}  // namespace velunor
