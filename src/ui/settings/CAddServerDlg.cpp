/*
 * Lets the user type one server name and hands it back through the string that the caller points
 * to. DoModal refuses to open without that string and has InitDialog set up the texts before the
 * dialog appears. accept is the gate: it writes the string and closes only when CheckServerName
 * finds no problem. Cancel leaves the string unchanged.
 */
#include "ui/settings/CAddServerDlg.h"

#include "ui/settings/ServerNameRule.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velunor {

namespace {

// Places and sizes in pixels: the editor's layout in dialog units converted with the base
// units (6 x 13) of its 8-point template font, plus one line for the hint below the buttons.
constexpr QSize kDialogSize(281, 94);
constexpr QRect kNameEditRect(11, 11, 260, 23);
// The size follows from 50 x 14 dialog units: 50 * 6 / 4 = 75, and 14 * 13 / 8 = 22.75, rounded to
// 23.
constexpr QRect kOkRect(44, 42, 75, 23);
constexpr QRect kCancelRect(150, 42, 75, 23);
constexpr QRect kHintRect(11, 70, 260, 18);

// These ids tie the rows of the caption table to the buttons in ButtonById. Neither may be 0,
// which ends the table.
constexpr int kIdOk = 1;
constexpr int kIdCancel = 2;

// Chinese texts of the editor's controls; in English the template's own texts stay.
struct tCaptionEntry {
    int nCtrlID;  // 0 ends the table
    const char* szText;
};
constexpr tCaptionEntry kCaptionTable[] = {
    {kIdOk, "确定"},
    {kIdCancel, "取消"},
    {0, nullptr},
};

QString Title(bool editMode, bool chinese)
{
    if (editMode)
        return chinese ? QStringLiteral("编辑NTP服务器地址") : QStringLiteral("Edit NTP Server");
    return chinese ? QStringLiteral("添加NTP服务器地址") : QStringLiteral("Add NTP Server");
}

QString HintFor(ServerNameProblem problem, bool chinese)
{
    // Without a default label a compiler can warn when a new problem has no case. Empty yields no
    // text, as accept never asks for one.
    switch (problem) {
    case ServerNameProblem::TooLong:
        return chinese ? QStringLiteral("名称最多31个字符。") : QStringLiteral("A name has at most 31 characters.");
    case ServerNameProblem::HasSeparator:
        return chinese ? QStringLiteral("名称不能包含\";\"。") : QStringLiteral("A name cannot contain \";\".");
    case ServerNameProblem::None:
    case ServerNameProblem::Empty:
        break;
    }
    return {};
}

}  // namespace

// The controls are children of the dialog, so Qt deletes them with it.
CAddServerDlg::CAddServerDlg(QWidget* parent)
    : QDialog(parent),
      nameEdit_(new QLineEdit(this)),
      okButton_(new QPushButton(QStringLiteral("OK"), this)),
      cancelButton_(new QPushButton(QStringLiteral("Cancel"), this)),
      hint_(new QLabel(this))
{
    setWindowTitle(QStringLiteral("Dialog"));
    setFixedSize(kDialogSize);
    nameEdit_->setObjectName(QStringLiteral("nameEdit"));
    nameEdit_->setGeometry(kNameEditRect);
    okButton_->setObjectName(QStringLiteral("okButton"));
    okButton_->setGeometry(kOkRect);
    // As the default button it also answers Enter, which therefore passes the same check as a
    // click.
    okButton_->setDefault(true);
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    cancelButton_->setGeometry(kCancelRect);
    hint_->setObjectName(QStringLiteral("hintLabel"));
    hint_->setGeometry(kHintRect);
    hint_->setStyleSheet(QStringLiteral("color: rgb(192, 0, 0);"));
    connect(okButton_, &QPushButton::clicked, this, &CAddServerDlg::accept);
    connect(cancelButton_, &QPushButton::clicked, this, &CAddServerDlg::reject);
}

int CAddServerDlg::DoModal()
{
    // InitDialog reads *pServerName in edit mode, so null has to be refused first.
    if (!pServerName)
        return QDialog::Rejected;
    InitDialog();
    return exec();
}

void CAddServerDlg::InitDialog()
{
    const bool chinese = nLanguage != 0;
    if (chinese)
        ApplyCaptionTable();
    if (bEditMode)
        nameEdit_->setText(QString::fromStdString(*pServerName));
    setWindowTitle(Title(bEditMode, chinese));
    hint_->clear();
    nameEdit_->setFocus();
}

void CAddServerDlg::ApplyCaptionTable()
{
    for (const tCaptionEntry* row = kCaptionTable; row->nCtrlID != 0; ++row) {
        // The captions are decoded as UTF-8, so the literals in the table must be compiled as
        // UTF-8.
        if (QPushButton* control = ButtonById(row->nCtrlID))
            control->setText(QString::fromUtf8(row->szText));
    }
}

QPushButton* CAddServerDlg::ButtonById(int id) const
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

void CAddServerDlg::accept()
{
    // The conversion yields UTF-8, so the check sees bytes: one Chinese character usually arrives
    // as three.
    const std::string name = nameEdit_->text().toStdString();
    const ServerNameProblem problem = CheckServerName(name);
    // An empty name keeps the dialog open without a hint.
    if (problem == ServerNameProblem::Empty)
        return;
    if (problem != ServerNameProblem::None) {
        ShowHint(HintFor(problem, nLanguage != 0));
        return;
    }
    // Null is possible only when the dialog was opened by other means than DoModal.
    if (pServerName)
        *pServerName = name;
    QDialog::accept();
}

void CAddServerDlg::ShowHint(const QString& text)
{
    hint_->setText(text);
    // Clicking OK may have taken the focus; giving it back lets the user correct the name at once.
    nameEdit_->setFocus();
}

}  // namespace velunor
