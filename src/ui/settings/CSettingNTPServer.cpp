/*
 * Edits a list of NTP host names that lives in two places: editor_ holds the lines, while the list
 * widget shows them and takes the user's clicks. Add, edit, delete and restore pull the widget's
 * selection into editor_, change the lines there and then rebuild the widget with ShowLines. Until
 * CollectSettings runs, bDefualtServers is the one field of the record they change; the selected
 * index and the list text follow there.
 */
#include "ui/settings/CSettingNTPServer.h"

#include "app/NTPServerInfo.h"
#include "platform/ColorRef.h"
#include "ui/controls/CMyBitmapButton.h"
#include "ui/controls/CMyBitmapListBox.h"
#include "ui/controls/CMyMessageBox.h"
#include "ui/settings/CAddServerDlg.h"

namespace velunor {

namespace {

constexpr int kBackground = 196;
constexpr int kListBackground = 203;
constexpr int kListSelectedRow = 204;
// The page's button strips key out black.
constexpr COLORREF kButtonKey = 0x000000;

struct ButtonSkin {
    int chinese;
    int english;
    QPoint pos;
};
constexpr ButtonSkin kAddSkin{199, 200, {243, 35}};
constexpr ButtonSkin kEditSkin{193, 194, {243, 78}};
constexpr ButtonSkin kDeleteSkin{201, 202, {243, 123}};
constexpr QPoint kListPos(38, 16);

std::vector<std::string> DefaultServerNames()
{
    std::vector<std::string> names;
    for (const tNTPServerInfo& row : DefaultServerTable()) {
        // The first empty name ends the table; rows after it are not read.
        if (row.szServer[0] == '\0')
            break;
        names.emplace_back(row.szServer);
    }
    return names;
}

void SetButtonSkin(CMyBitmapButton& button, const ButtonSkin& skin, int language)
{
    button.SetSkin(language != 0 ? skin.chinese : skin.english, kButtonKey, false, true);
}

}  // namespace

CSettingNTPServer::CSettingNTPServer(QWidget* parent)
    : SkinnedPage(parent),
      serverList_(new CMyBitmapListBox(this)),
      editButton_(new CMyBitmapButton(this)),
      deleteButton_(new CMyBitmapButton(this)),
      addButton_(new CMyBitmapButton(this))
{
    SetBackground(kBackground);
    serverList_->setObjectName(QStringLiteral("serverList"));
    serverList_->SetSkin(kListBackground, kListSelectedRow);
    serverList_->move(kListPos);
    serverList_->show();
    addButton_->setObjectName(QStringLiteral("addButton"));
    editButton_->setObjectName(QStringLiteral("editButton"));
    deleteButton_->setObjectName(QStringLiteral("deleteButton"));
    addButton_->move(kAddSkin.pos);
    editButton_->move(kEditSkin.pos);
    deleteButton_->move(kDeleteSkin.pos);
    connect(addButton_, &CMyBitmapButton::clicked, this, &CSettingNTPServer::AddServer);
    connect(editButton_, &CMyBitmapButton::clicked, this, &CSettingNTPServer::EditServer);
    connect(deleteButton_, &CMyBitmapButton::clicked, this, &CSettingNTPServer::DeleteServer);
}

void CSettingNTPServer::ShowSettings(tAppSettings* settings)
{
    settings_ = settings;
    if (!settings_)
        return;
    // The user's list counts only if it has text and the flag is off; otherwise the flag is set to
    // agree with the default lines shown.
    if (settings_->strServers && !settings_->strServers->empty() && !settings_->bDefualtServers) {
        editor_.Assign(ServerListEditor::SplitListText(*settings_->strServers));
    } else {
        settings_->bDefualtServers = true;
        editor_.Assign(DefaultServerNames());
    }
    // A text such as ";;;" is not empty, yet splits into no lines, so one fallback name keeps the
    // page from opening empty.
    if (editor_.Lines().empty()) {
        editor_.Assign({LastResortServer()});
        editor_.Select(0);
    } else if (settings_->nSelNTPServerIndex >= static_cast<int>(editor_.Lines().size())) {
        editor_.Select(0);
    } else {
        editor_.Select(settings_->nSelNTPServerIndex);
    }
    ShowLines();
}

void CSettingNTPServer::ApplyLanguage(int language)
{
    SetButtonSkin(*addButton_, kAddSkin, language);
    SetButtonSkin(*editButton_, kEditSkin, language);
    SetButtonSkin(*deleteButton_, kDeleteSkin, language);
}

void CSettingNTPServer::CollectSettings()
{
    if (!settings_)
        return;
    TakeSelectionFromList();
    settings_->nSelNTPServerIndex = editor_.Selected();
    if (settings_->bDefualtServers)
        return;
    settings_->strServers = editor_.JoinedText();
    SaveSettings(*settings_, restored_);
}

void CSettingNTPServer::RestoreDefaults()
{
    // Must come before the lines are replaced: the editor looks for the previously selected text
    // among the defaults.
    TakeSelectionFromList();
    editor_.RestoreDefaults(DefaultServerNames());
    if (settings_)
        settings_->bDefualtServers = true;
    restored_ = true;
    ShowLines();
}

void CSettingNTPServer::AddServer()
{
    std::string name;
    CAddServerDlg editor(this);
    editor.pServerName = &name;
    editor.bEditMode = false;
    editor.nLanguage = Language();
    if (editor.DoModal() != QDialog::Accepted)
        return;
    TakeSelectionFromList();
    // Adding a name the list already holds only selects its line, so a default list stays a
    // default list.
    if (editor_.Add(name) == ServerListEditor::Outcome::Changed)
        MarkUserList();
    ShowLines();
}

void CSettingNTPServer::EditServer()
{
    TakeSelectionFromList();
    // Without this check a selection of -1 would index before the first line.
    if (editor_.Selected() < 0)
        return;
    // A copy is edited, so the list changes only through EditSelected, which also refuses a name
    // held by another line.
    std::string name = editor_.Lines()[editor_.Selected()];
    CAddServerDlg editor(this);
    editor.pServerName = &name;
    editor.bEditMode = true;
    editor.nLanguage = Language();
    if (editor.DoModal() != QDialog::Accepted)
        return;
    if (editor_.EditSelected(name) == ServerListEditor::Outcome::Changed)
        MarkUserList();
    ShowLines();
}

void CSettingNTPServer::DeleteServer()
{
    TakeSelectionFromList();
    const bool chinese = Language() != 0;
    CMyMessageBox question(this);
    const int answer = chinese ? question.ShowMessage("确定要删除列表中所选中的NTP服务器地址吗?", "删除确认", MB_YESNO, 1)
                               : question.ShowMessage("Are you sure you want to delete?", "Confirm detele", MB_YESNO, 0);
    if (answer == IDCANCEL)
        return;
    // With no line selected nothing was deleted, and the list must not become the user's own.
    if (!editor_.DeleteSelected())
        return;
    MarkUserList();
    ShowLines();
}

int CSettingNTPServer::Language() const { return settings_ ? settings_->nSelLanguageIndex : 0; }

void CSettingNTPServer::TakeSelectionFromList()
{
    const QListWidgetItem* current = serverList_->currentItem();
    // Qt can keep a current item that is not selected; that counts as no selection, -1.
    editor_.Select(current && current->isSelected() ? serverList_->row(current) : -1);
}

void CSettingNTPServer::ShowLines()
{
    serverList_->clear();
    for (const std::string& line : editor_.Lines())
        serverList_->addItem(QString::fromStdString(line));
    // clear() dropped the widget's selection, so the editor's is put back once the rows exist; -1
    // leaves none.
    serverList_->setCurrentRow(editor_.Selected());
    serverList_->update();
}

void CSettingNTPServer::MarkUserList()
{
    // CollectSettings writes the list text only while this flag is off.
    if (settings_)
        settings_->bDefualtServers = false;
}

}  // namespace velunor
