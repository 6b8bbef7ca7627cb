#include "gui/settings/AddServerDialog.h"

#include "core/settings/ServerNameRule.h"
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
constexpr QRect kOkRect(242, 188, 79, 33);
constexpr QRect kCancelRect(329, 188, 79, 33);
constexpr QPoint kClosePlace(405, 5);

constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

// Chinese texts of the editor's controls; in English the template's own texts stay.
struct CaptionEntry {
    int controlId;  // 0 ends the table
    const char* text;
};
constexpr CaptionEntry kCaptionTable[] = {
    {kIdOk, "确定"},
    {kIdCancel, "取消"},
    {0, nullptr},
};

QString title(bool editMode, bool chinese)
{
    if (editMode)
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

AddServerDialog::AddServerDialog(QWidget* parent)
    : SkinnedDialog(parent, kCornerDiameter),
      nameLabel_(new QLabel(this)),
      nameEdit_(new QLineEdit(this)),
      ntsBox_(new QCheckBox(this)),
      okButton_(new QPushButton(QStringLiteral("OK"), this)),
      cancelButton_(new QPushButton(QStringLiteral("Cancel"), this)),
      hint_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Dialog"));
    setFixedSize(kDialogSize);
    roundWindowCorners(*this, kCornerDiameter);
    setFont(dialogFaceFont(14));
    setStyleSheet(dialogFaceStyleSheet());
    addCloseButton(QStringLiteral("closeButton"), kClosePlace);
    nameLabel_->setObjectName(QStringLiteral("nameLabel"));
    nameLabel_->setGeometry(kNameLabelRect);
    nameLabel_->setBuddy(nameEdit_);
    nameEdit_->setObjectName(QStringLiteral("nameEdit"));
    nameEdit_->setGeometry(kNameEditRect);
    ntsBox_->setObjectName(QStringLiteral("ntsBox"));
    ntsBox_->setGeometry(kNtsBoxRect);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(kOkRect);
    okButton_->setDefault(true);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setGeometry(kCancelRect);
    hint_->setObjectName(QStringLiteral("hintLabel"));
    hint_->setGeometry(kHintRect);
    hint_->setWordWrap(true);
    hint_->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // What was refused is no longer there once the user changes it.
    connect(nameEdit_, &QLineEdit::textEdited, hint_, &QLabel::clear);
    connect(okButton_, &QPushButton::clicked, this, &AddServerDialog::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &AddServerDialog::reject);
}

int AddServerDialog::doModal()
{
    if (!pServerName)
        return QDialog::Rejected;
    initDialog();
    centreOverOwner();
    return exec();
}

void AddServerDialog::initDialog()
{
    const bool chinese = language == Language::Chinese;
    if (chinese)
        applyCaptionTable();
    if (editMode)
        nameEdit_->setText(QString::fromStdString(*pServerName));
    nameLabel_->setText(nameCaption(chinese));
    ntsBox_->setText(ntsCaption(chinese));
    ntsBox_->setChecked(editMode && nts);
    setWindowTitle(title(editMode, chinese));
    nameWindow(windowTitle(), language);
    hint_->clear();
    nameEdit_->setFocus();
}

void AddServerDialog::applyCaptionTable()
{
    for (const CaptionEntry* row = kCaptionTable; row->controlId != 0; ++row) {
        if (QPushButton* control = buttonById(row->controlId))
            control->setText(QString::fromUtf8(row->text));
    }
}

QPushButton* AddServerDialog::buttonById(int id) const
{
    switch (id) {
    case kIdOk:
        return okButton_;
    case kIdCancel:
        return cancelButton_;
    default:
        return nullptr;
    }
}

void AddServerDialog::accept()
{
    // A pasted name often brings a blank or a line break at one end.
    const std::string name = nameEdit_->text().trimmed().toStdString();
    const ServerNameProblem problem = checkServerName(name);
    if (problem == ServerNameProblem::Empty)
        return;
    if (problem != ServerNameProblem::None) {
        showHint(hintFor(problem, language == Language::Chinese));
        return;
    }
    if (pServerName)
        *pServerName = name;
    nts = ntsBox_->isChecked();
    QDialog::accept();
}

void AddServerDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    paintDialogFace(painter, size(), windowTitle());
}

void AddServerDialog::showHint(const QString& text)
{
    hint_->setText(text);
    nameEdit_->setFocus();
}

}  // namespace velunor
