/*
 * Builds the settings window around one working copy of the profile, settings_, whose address all
 * four pages receive. The time zone and server pages are collected in accept, while a language
 * choice arrives as a message and is noted at once. Only accept saves, so closing in another way
 * drops the changes. Construction has a fixed order: settings are loaded first, then the controls,
 * then the pages inside the tab control, and only then can ApplyLanguage reach them all.
 */
#include "ui/settings/CSettingDlg.h"

#include "app/ProgramVersion.h"
#include "platform/ColorRef.h"
#include "platform/Messages.h"
#include "signal/CSettingAdjustHands.h"
#include "ui/controls/CMyBitmapButton.h"
#include "ui/controls/CMyBitmapTabCtrl.h"
#include "ui/settings/CSettingLanguage.h"
#include "ui/settings/CSettingNTPServer.h"
#include "ui/settings/CSettingTimezone.h"
#include "ui/controls/DragByBackground.h"

#include <QPainter>

namespace velunor {

namespace {

constexpr QSize kDialogSize(440, 277);
constexpr int kCornerDiameter = 16;
constexpr int kCloseStrip = 137;

// A pair of bitmap ids for one control. Any language but 1 takes the English one.
struct Skin {
    int chinese;
    int english;
    int For(int language) const { return language == 1 ? chinese : english; }
};
constexpr Skin kBackgroundSkin{179, 180};
constexpr Skin kOkSkin{181, 182};
constexpr Skin kCancelSkin{185, 186};
constexpr Skin kRestoreSkin{183, 184};
constexpr Skin kTabStrip{187, 188};

constexpr QPoint kClosePos(405, 5);
constexpr QPoint kOkPos(210, 231);
constexpr QPoint kCancelPos(317, 231);
constexpr QPoint kRestorePos(50, 230);
// The tab control keeps its layout size: 255 x 117 dialog units in the 10-point "Arial" of its
// layout, whose base units are 8 x 15 pixels.
constexpr QRect kTabRect(0, 32, 510, 219);
// Relative to the tab control, whose top is at 32, so a page starts at 32 + 33 = 65 in the dialog.
constexpr QPoint kPagePos(0, 33);
// Where the dialog goes, from the owner's top-left corner, while hands are adjusted: out of the
// way of the main window's signal area.
constexpr QPoint kAdjustHandsOffset(300, 260);

struct TabButtons {
    bool restore;
    bool okCancel;
};
// Indexed by the tab number, so the rows must keep the order of the Tab enum, and a new tab needs
// a row here. On the hand adjustment tab neither OK nor Cancel is offered; the close button stays.
constexpr TabButtons kTabButtons[] = {
    {false, true},   // time zone
    {true, true},    // NTP servers
    {false, true},   // language
    {false, false},  // hand adjustment
};

const QColor kTitleColor(200, 200, 200);

}  // namespace

CSettingDlg::CSettingDlg(QWidget* owner, IMessageTarget* mainWindow, const ISystemZone& zone)
    : QDialog(owner, Qt::Dialog | Qt::FramelessWindowHint),
      owner_(owner),
      tab_(new CMyBitmapTabCtrl(this)),
      restoreButton_(new CMyBitmapButton(this)),
      okButton_(new CMyBitmapButton(this)),
      cancelButton_(new CMyBitmapButton(this)),
      closeButton_(new CMyBitmapButton(this)),
      messages_([this](uint32_t msg, uintptr_t wParam, intptr_t lParam) { return OnMessage(msg, wParam, lParam); })
{
    setWindowTitle(QStringLiteral("Setting"));
    new DragByBackground(*this);
    PlaceOverOwner();
    // Must come before CreatePages, which shows these values, and before ApplyLanguage, which
    // reads the language from them.
    LoadSettings(settings_);
    CreateControls();
    CreatePages(zone, mainWindow);
    tab_->SetCurSel(kTabTimezone);
    ApplyLanguage(settings_.nSelLanguageIndex);
    // The dialog opens on the time zone tab, which has no Restore button. ApplyLanguage does not
    // hide it there, so it is done here.
    restoreButton_->hide();
}

CSettingDlg::~CSettingDlg()
{
    // The pages are destroyed after this object's members: the language page must not post.
    languagePage_->SetMessageTarget(nullptr);
    messages_.Close();
}

void CSettingDlg::PlaceOverOwner()
{
    resize(kDialogSize);
    if (!owner_)
        return;
    // An owner 600 wide at x = 100 puts the dialog at 100 + (600 - 440) / 2 = 180. With a narrower
    // owner the difference is negative and the dialog sticks out evenly on both sides.
    const QRect ownerRect = owner_->frameGeometry();
    move(ownerRect.left() + (ownerRect.width() - kDialogSize.width()) / 2,
         ownerRect.top() + (ownerRect.height() - kDialogSize.height()) / 2);
}

void CSettingDlg::CreateControls()
{
    closeButton_->setObjectName(QStringLiteral("closeButton"));
    okButton_->setObjectName(QStringLiteral("okButton"));
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    restoreButton_->setObjectName(QStringLiteral("restoreButton"));
    tab_->setObjectName(QStringLiteral("tabCtrl"));

    // This skin is the same in both languages and is set once; the other buttons get theirs in
    // ApplyLanguage.
    closeButton_->SetSkin(kCloseStrip, kColorKeyRed, false, true);
    closeButton_->move(kClosePos);
    okButton_->move(kOkPos);
    okButton_->show();
    cancelButton_->move(kCancelPos);
    cancelButton_->show();
    restoreButton_->move(kRestorePos);

    tab_->setGeometry(kTabRect);
    tab_->show();
    // The item index doubles as the Tab value that OnTabChanged gets back from GetCurSel, so the
    // count must match the enum.
    for (int i = 0; i < 4; ++i)
        tab_->InsertItem(i, QString::number(i + 1));
    // The page area lies under the buttons: keep them above it.
    tab_->lower();

    connect(okButton_, &CMyBitmapButton::clicked, this, &CSettingDlg::accept);
    connect(cancelButton_, &CMyBitmapButton::clicked, this, &CSettingDlg::reject);
    connect(closeButton_, &CMyBitmapButton::clicked, this, &CSettingDlg::reject);
    // The lambda reads ntpServerPage_ at the click, so it can be connected here although the page
    // is created later.
    connect(restoreButton_, &CMyBitmapButton::clicked, this, [this] { ntpServerPage_->RestoreDefaults(); });
    // OnTabChanged uses the page pointers unchecked, so no tab may be selected before CreatePages
    // has run.
    connect(tab_, &CMyBitmapTabCtrl::selChange, this, &CSettingDlg::OnTabChanged);
}

void CSettingDlg::CreatePages(const ISystemZone& zone, IMessageTarget* mainWindow)
{
    // The pages are children of the tab control: they are placed relative to it and deleted with
    // it.
    languagePage_ = new CSettingLanguage(tab_);
    ntpServerPage_ = new CSettingNTPServer(tab_);
    timezonePage_ = new CSettingTimezone(tab_, zone);
    adjustHandsPage_ = new CSettingAdjustHands(tab_);
    languagePage_->setObjectName(QStringLiteral("languagePage"));
    ntpServerPage_->setObjectName(QStringLiteral("ntpServerPage"));
    timezonePage_->setObjectName(QStringLiteral("timezonePage"));
    adjustHandsPage_->setObjectName(QStringLiteral("adjustHandsPage"));

    // The language page reports to this dialog, whereas the hand adjustment page talks directly to
    // the main window.
    languagePage_->SetMessageTarget(&messages_);
    adjustHandsPage_->SetMainWindow(mainWindow);
    for (QWidget* page : std::initializer_list<QWidget*>{languagePage_, ntpServerPage_, timezonePage_, adjustHandsPage_}) {
        page->move(kPagePos);
        page->hide();
    }
    // Matches the tab that the constructor selects next.
    timezonePage_->show();

    // The pages get the address of the member, not of a temporary, so what they collect later
    // lands in the copy that accept saves.
    languagePage_->ShowSettings(&settings_);
    timezonePage_->ShowSettings(&settings_);
    ntpServerPage_->ShowSettings(&settings_);
    adjustHandsPage_->ShowSettings(&settings_);
}

bool CSettingDlg::SetBackground(int bitmapId) { return background_.Set(*this, bitmapId, kCornerDiameter); }

void CSettingDlg::ApplyLanguage(int language)
{
    // Taken from the selected tab, because setting a skin also decides whether the button is
    // shown.
    const bool restoreShown = tab_->GetCurSel() == kTabNTPServer;
    SetBackground(kBackgroundSkin.For(language));
    okButton_->SetSkin(kOkSkin.For(language), kColorKeyRed, false, true);
    cancelButton_->SetSkin(kCancelSkin.For(language), kColorKeyRed, false, true);
    // Shown only on the server tab; elsewhere its visibility is left as it is.
    restoreButton_->SetSkin(kRestoreSkin.For(language), kColorKeyRed, false, restoreShown);
    tab_->SetSkin(kTabStrip.For(language), kColorKeyRed);

    languagePage_->ApplyLanguage(language);
    ntpServerPage_->ApplyLanguage(language);
    timezonePage_->ApplyLanguage(language);
    adjustHandsPage_->ApplyLanguage(language);
    // The repaint renews the title too. PaintTitle takes its language from settings_, not from the
    // argument, so callers should pass the language stored there.
    update();
}

void CSettingDlg::OnTabChanged()
{
    const int current = tab_->GetCurSel();
    // Keeps -1 (no selection) and unknown tabs away from the two arrays indexed below.
    if (current < 0 || current > kTabAdjustHands)
        return;
    // In the order of the Tab enum, which is not the order in which CreatePages makes them.
    QWidget* pages[] = {timezonePage_, ntpServerPage_, languagePage_, adjustHandsPage_};
    for (int i = 0; i <= kTabAdjustHands; ++i)
        pages[i]->setVisible(i == current);
    restoreButton_->setVisible(kTabButtons[current].restore);
    okButton_->setVisible(kTabButtons[current].okCancel);
    cancelButton_->setVisible(kTabButtons[current].okCancel);
    // The dialog moves on entering this tab and is not moved back on leaving it.
    if (current == kTabAdjustHands)
        MoveForHandAdjustment();
}

void CSettingDlg::MoveForHandAdjustment()
{
    if (!owner_)
        return;
    // With the owner's corner at (100, 50) the dialog goes to (400, 310).
    move(owner_->frameGeometry().topLeft() + kAdjustHandsOffset);
}

void CSettingDlg::accept()
{
    // Both pages must be collected before SaveSettings, or their latest input would be missing
    // from the profile. The language needs no collecting, since OnMessage has already stored it.
    timezonePage_->CollectSettings();
    ntpServerPage_->CollectSettings();
    ApplyLanguage(settings_.nSelLanguageIndex);
    // After Restore the server index is stored as "none chosen", so the next update picks the
    // nearest server of the default table again.
    SaveSettings(settings_, ntpServerPage_->Restored());
    // Closing comes last, so a caller that sees Accepted can reload a profile that has already
    // been written.
    QDialog::accept();
}

intptr_t CSettingDlg::OnMessage(uint32_t msg, uintptr_t wParam, intptr_t)
{
    // Only the choice is recorded; the dialog keeps its present skin until accept. Any non-zero
    // value is stored as 1, so a 2 would become 1.
    if (msg == WM_LANGUAGE_CHOSEN && static_cast<int>(wParam) != settings_.nSelLanguageIndex)
        settings_.nSelLanguageIndex = wParam != 0 ? 1 : 0;
    return 0;
}

QString CSettingDlg::TitleText(int language)
{
    return QStringLiteral("(%1 %2)").arg(language == 1 ? QStringLiteral("ORVELzizi") : QStringLiteral("ORVEL"),
                                         QString::fromLatin1(kProgramVersion));
}

void CSettingDlg::paintEvent(QPaintEvent*)
{
    // The background goes first, as the title is drawn over it.
    QPainter painter(this);
    background_.Paint(painter);
    PaintTitle(painter);
}

void CSettingDlg::PaintTitle(QPainter& painter) const
{
    const int language = settings_.nSelLanguageIndex;
    const int left = language == 1 ? 70 : 100;
    const QRect area = rect();
    // A QRect made from two points includes both, hence the - 1: the text area runs from y = 5 to
    // y = 29 and is 25 pixels high.
    const QRect textRect(QPoint(area.left() + left, area.top() + 5), QPoint(area.right() - 5, area.top() + 30 - 1));
    painter.setPen(kTitleColor);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, TitleText(language));
}

}  // namespace velunor
