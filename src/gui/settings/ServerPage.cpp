/*
 * Lets the user pick, add, edit and delete NTP servers, and carries the result to and from an
 * AppSettings record. editor_ holds the lines and the selection, and the list widget is a view
 * rebuilt from it. The handlers therefore pull the selected row in with takeSelectionFromList(),
 * change editor_, and call showLines() to redraw. The record's defaultServers flag tells whether
 * the built-in or the user's list is in use. Edits switch it at once, but the lines and the index
 * reach the record only in collectSettings().
 */
#include "gui/settings/ServerPage.h"

#include "core/settings/NtpServerInfo.h"
#include "core/settings/ServerEntryText.h"
#include "core/skin/BitmapInLanguage.h"
#include "core/skin/SkinPalette.h"
#include "gui/skin/AccessibleNames.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/SkinnedListBox.h"
#include "gui/skin/SkinnedMessageBox.h"
#include "gui/settings/AddServerDialog.h"

namespace velunor {

namespace {

struct ButtonSkin {
    Bitmap english;
    QPoint pos;
};
constexpr ButtonSkin kAddSkin{Bitmap::AddEnglish, {243, 35}};
constexpr ButtonSkin kEditSkin{Bitmap::EditEnglish, {243, 78}};
constexpr ButtonSkin kDeleteSkin{Bitmap::DeleteEnglish, {243, 123}};
constexpr QPoint kListPos(38, 16);

std::vector<std::string> defaultServerNames()
{
    // The first row without a server name ends the list; rows after it are not read.
    std::vector<std::string> names;
    for (const NtpServerInfo& row : defaultServerTable()) {
        if (row.server.empty())
            break;
        names.emplace_back(row.server);
    }
    return names;
}

// A server asked with NTS only shows its name with the mark after it.
QString shownLine(const std::string& line, Language language)
{
    // The mark is added for display only. editor_ keeps the stored form of the entry, so text read
    // from the list widget must not be put back into it.
    const ServerEntryParts entry = splitServerEntry(line);
    QString shown = QString::fromUtf8(entry.name.data(), static_cast<qsizetype>(entry.name.size()));
    if (entry.nts)
        shown += language == Language::Chinese ? QStringLiteral("（NTS认证）") : QStringLiteral("  (NTS)");
    return shown;
}

void setButtonSkin(SkinnedButton& button, const ButtonSkin& skin, Language language)
{
    button.setSkin(inLanguage(skin.english, language), velunor::palette::kKeyBlack, false, true);
}

}  // namespace

ServerPage::ServerPage(QWidget* parent)
    : SkinnedPage(parent),
      serverList_(new SkinnedListBox(this)),
      editButton_(new SkinnedButton(this)),
      deleteButton_(new SkinnedButton(this)),
      addButton_(new SkinnedButton(this))
{
    setBackground(Bitmap::ServerPage);
    serverList_->setObjectName(QStringLiteral("serverList"));
    serverList_->setSkin(Bitmap::ServerList, Bitmap::ServerListSelectedRow);
    serverList_->move(kListPos);
    serverList_->show();
    addButton_->setObjectName(QStringLiteral("addButton"));
    editButton_->setObjectName(QStringLiteral("editButton"));
    deleteButton_->setObjectName(QStringLiteral("deleteButton"));
    addButton_->move(kAddSkin.pos);
    editButton_->move(kEditSkin.pos);
    deleteButton_->move(kDeleteSkin.pos);
    connect(addButton_, &SkinnedButton::clicked, this, &ServerPage::addServer);
    connect(editButton_, &SkinnedButton::clicked, this, &ServerPage::editServer);
    connect(deleteButton_, &SkinnedButton::clicked, this, &ServerPage::deleteServer);
}

void ServerPage::showSettings(AppSettings* settings)
{
    settings_ = settings;
    if (!settings_)
        return;
    // The user's list is taken only if it is present, not empty and not overruled by the flag.
    // Otherwise the flag is set in the record right here, so that collectSettings() will treat the
    // lines as defaults.
    if (settings_->userServers && !settings_->userServers->empty() && !settings_->defaultServers) {
        editor_.assign(ServerListEditor::splitListText(*settings_->userServers));
    } else {
        settings_->defaultServers = true;
        editor_.assign(defaultServerNames());
    }
    // Either source can still yield no lines; one last-resort entry then keeps the list from being
    // empty.
    if (editor_.lines().empty()) {
        editor_.assign({lastResortServer()});
        editor_.select(0);
    } else if (settings_->serverIndex >= static_cast<int>(editor_.lines().size())) {
        // The stored index may come from a longer list: with 3 lines, an index of 3 or more falls
        // back to the first row.
        editor_.select(0);
    } else {
        // A negative index also arrives here; -1 is what collectSettings() stores when no row is
        // selected.
        editor_.select(settings_->serverIndex);
    }
    showLines();
}

void ServerPage::applyLanguage(Language language)
{
    setButtonSkin(*addButton_, kAddSkin, language);
    setButtonSkin(*editButton_, kEditSkin, language);
    setButtonSkin(*deleteButton_, kDeleteSkin, language);
    nameByCaptions({{serverList_, Caption::NtpServer},
                    {addButton_, Caption::Add},
                    {editButton_, Caption::Edit},
                    {deleteButton_, Caption::Delete}},
                   language);
}

void ServerPage::collectSettings()
{
    if (!settings_)
        return;
    takeSelectionFromList();
    settings_->serverIndex = editor_.selected();
    // With the defaults in use, userServers is left as it was, so an earlier user list stays in
    // the record.
    if (settings_->defaultServers)
        return;
    settings_->userServers = editor_.joinedText();
}

void ServerPage::restoreDefaults()
{
    takeSelectionFromList();
    editor_.restoreDefaults(defaultServerNames());
    if (settings_)
        settings_->defaultServers = true;
    restored_ = true;
    showLines();
}

void ServerPage::addServer()
{
    AddServerDialog editor(AddServerDialog::Mode::Add, language(), this);
    const std::optional<ServerChoice> added = editor.ask();
    if (!added)
        return;
    // Read after the dialog has closed and before add(), so that editor_ works from the row
    // selected in the list.
    takeSelectionFromList();
    // An entry that changes nothing leaves the flag alone, so the defaults stay in use.
    if (editor_.add(formatServerEntry(added->name, added->nts)) == ServerListEditor::Outcome::Changed)
        markUserList();
    showLines();
}

void ServerPage::editServer()
{
    // Needed before the dialog opens: the selected line fills its fields, and editSelected() later
    // replaces that same line.
    takeSelectionFromList();
    // Also guards the index into lines() below, as -1 means no selection.
    if (editor_.selected() < 0)
        return;
    const ServerEntryParts entry = splitServerEntry(editor_.lines()[editor_.selected()]);
    AddServerDialog editor(AddServerDialog::Mode::Edit, language(), this);
    const std::optional<ServerChoice> edited = editor.ask({std::string(entry.name), entry.nts});
    if (!edited)
        return;
    if (editor_.editSelected(formatServerEntry(edited->name, edited->nts)) == ServerListEditor::Outcome::Changed)
        markUserList();
    showLines();
}

void ServerPage::deleteServer()
{
    takeSelectionFromList();
    const bool chinese = language() == Language::Chinese;
    // The question names the server on a line of its own below the question itself.
    std::string question = chinese ? "确定要删除列表中所选中的NTP服务器地址吗?" : "Are you sure you want to delete?";
    // With no row selected the question is asked without a name.
    if (editor_.selected() >= 0)
        question += "\n" + std::string(splitServerEntry(editor_.lines()[editor_.selected()]).name);
    SkinnedMessageBox box(this);
    box.setObjectName(QStringLiteral("deleteQuestion"));
    const MessageAnswer answer =
        box.showMessage(QString::fromStdString(question), chinese ? "删除确认" : "Confirm detele", MessageButtons::YesNo, language());
    if (answer == MessageAnswer::Declined)
        return;
    // False means nothing was removed, so the list is not marked as the user's.
    if (!editor_.deleteSelected())
        return;
    markUserList();
    showLines();
}

std::vector<QWidget*> ServerPage::tabStops() const
{
    return {serverList_, addButton_, editButton_, deleteButton_};
}

// Dialogs and row marks follow the record's language, with English until there is a record.
Language ServerPage::language() const { return settings_ ? settings_->language : Language::English; }

void ServerPage::takeSelectionFromList()
{
    const QListWidgetItem* current = serverList_->currentItem();
    // A list widget can have a current item that is not selected, so both are checked. Row numbers
    // match the indexes of editor_.lines(), because showLines() adds the lines in that order.
    editor_.select(current && current->isSelected() ? serverList_->row(current) : -1);
}

void ServerPage::showLines()
{
    // Clearing also drops the widget's selection, which is why handlers save it in editor_ first.
    // With row 2 selected there, the list is emptied, refilled and set back to row 2 below.
    serverList_->clear();
    for (const std::string& line : editor_.lines())
        serverList_->addItem(shownLine(line, language()));
    // A name the list shortens is there whole in its tooltip.
    for (int row = 0; row < serverList_->count(); ++row) {
        QListWidgetItem* item = serverList_->item(row);
        item->setToolTip(serverList_->rowTextFits(row) ? QString() : item->text());
    }
    serverList_->setCurrentRow(editor_.selected());
    serverList_->update();
}

// Once the flag is off, collectSettings() writes the lines to userServers and showSettings() reads
// them from there.
void ServerPage::markUserList()
{
    if (settings_)
        settings_->defaultServers = false;
}

}  // namespace velunor
