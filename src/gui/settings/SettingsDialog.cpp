#include "gui/settings/SettingsDialog.h"

#include "core/settings/ProgramVersion.h"
#include "core/skin/SkinPalette.h"
#include "gui/settings/HandAdjustPage.h"
#include "gui/skin/AccessibleNames.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/SkinnedTabBar.h"
#include "gui/settings/LanguagePage.h"
#include "gui/settings/ServerPage.h"
#include "gui/settings/TimeZonePage.h"
#include "core/skin/BitmapInLanguage.h"
#include "gui/skin/DialogKeys.h"
#include "gui/skin/KeepOnScreen.h"
#include "gui/skin/TabOrder.h"

#include <QPainter>
#include <QShortcut>

namespace velunor {

namespace {

constexpr QSize kDialogSize(440, 277);
constexpr int kCornerDiameter = 16;

constexpr QPoint kOkPos(210, 231);
constexpr QPoint kCancelPos(317, 231);
constexpr QPoint kRestorePos(50, 230);
// The tab control's layout width (255 dialog units in the 10-point "Arial" of its layout, base
// units 8 x 15 pixels); it reaches down to the dialog's bottom, so that a page, which is its
// child, is never cut (the hand page with its clock is 202 pixels high).
constexpr QRect kTabRect(0, 32, 510, 245);
constexpr QPoint kPagePos(0, 33);
// Where the dialog goes, from the owner's top-left corner, while hands are adjusted: out of the
// way of the main window's signal area.
constexpr QPoint kAdjustHandsOffset(300, 260);

struct TabButtons {
    bool restore;
    bool okCancel;
};
constexpr TabButtons kTabButtons[] = {
    {false, true},   // time zone
    {true, true},    // NTP servers
    {false, true},   // language
    {false, false},  // hand adjustment
};

const QColor kTitleColor(200, 200, 200);

}  // namespace

SettingsDialog::SettingsDialog(const AppSettings& current, QWidget* owner, const ISystemZone& zone)
    : SkinnedDialog(owner, kCornerDiameter),
      settings_(current),
      owner_(owner),
      tab_(new SkinnedTabBar(this)),
      restoreButton_(new SkinnedButton(this)),
      okButton_(new SkinnedButton(this)),
      cancelButton_(new SkinnedButton(this))
{
    setWindowTitle(QStringLiteral("Setting"));
    placeOverOwner();
    createControls();
    createPages(zone);
    createKeys();
    tab_->setCurrentIndex(kTabTimezone);
    applyLanguage(settings_.language);
    restoreButton_->hide();
}

void SettingsDialog::placeOverOwner()
{
    resize(kDialogSize);
    centreOverOwner();
}

void SettingsDialog::createControls()
{
    okButton_->setObjectName(QStringLiteral("okButton"));
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    restoreButton_->setObjectName(QStringLiteral("restoreButton"));
    tab_->setObjectName(QStringLiteral("tabCtrl"));

    closeButton_ = &addCloseButton(QStringLiteral("closeButton"));
    okButton_->move(kOkPos);
    okButton_->show();
    cancelButton_->move(kCancelPos);
    cancelButton_->show();
    restoreButton_->move(kRestorePos);

    tab_->setGeometry(kTabRect);
    tab_->show();
    for (int i = 0; i < 4; ++i)
        tab_->insertItem(i, QString::number(i + 1));
    // The page area lies under the buttons: keep them above it.
    tab_->lower();

    connect(okButton_, &SkinnedButton::clicked, this, &SettingsDialog::accept);
    connect(cancelButton_, &SkinnedButton::clicked, this, &SettingsDialog::reject);
    connect(restoreButton_, &SkinnedButton::clicked, this, [this] { ntpServerPage_->restoreDefaults(); });
    connect(tab_, &SkinnedTabBar::activated, this, &SettingsDialog::onTabChanged);
}

void SettingsDialog::createPages(const ISystemZone& zone)
{
    languagePage_ = new LanguagePage(tab_);
    ntpServerPage_ = new ServerPage(tab_);
    timezonePage_ = new TimeZonePage(tab_, zone);
    adjustHandsPage_ = new HandAdjustPage(tab_);
    languagePage_->setObjectName(QStringLiteral("languagePage"));
    ntpServerPage_->setObjectName(QStringLiteral("ntpServerPage"));
    timezonePage_->setObjectName(QStringLiteral("timezonePage"));
    adjustHandsPage_->setObjectName(QStringLiteral("adjustHandsPage"));

    connect(languagePage_, &LanguagePage::languageChosen, this,
            [this](Language language) { settings_.language = language; });
    connect(adjustHandsPage_, &HandAdjustPage::handFrameRequested, this, &SettingsDialog::handFrameRequested);
    for (QWidget* page : std::initializer_list<QWidget*>{languagePage_, ntpServerPage_, timezonePage_, adjustHandsPage_}) {
        page->move(kPagePos);
        page->hide();
    }
    timezonePage_->show();

    languagePage_->showSettings(&settings_);
    timezonePage_->showSettings(&settings_);
    ntpServerPage_->showSettings(&settings_);
}

void SettingsDialog::createKeys()
{
    keys_ = &watchDialogKeys(okButton_);
    // The tabs, the shown page from the top, the buttons along the bottom; the close cross of the
    // title strip last. The walk starts at the tabs.
    std::vector<QWidget*> order{tab_};
    for (const std::vector<QWidget*>& stops : {timezonePage_->tabStops(), ntpServerPage_->tabStops(),
                                               languagePage_->tabStops(), adjustHandsPage_->tabStops()})
        order.insert(order.end(), stops.begin(), stops.end());
    order.insert(order.end(), {restoreButton_, okButton_, cancelButton_, closeButton_});
    chainTabOrder(order);
    tab_->setFocus();

    for (const QKeySequence& keys : {QKeySequence(QKeySequence::NextChild), QKeySequence(Qt::CTRL | Qt::Key_PageDown)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this] { stepTab(1); });
    // On X11 the Shift of Ctrl+Shift+Tab goes into the key itself (Backtab), so the window
    // system's keyboard reports Ctrl+Backtab, which the standard binding does not match.
    for (const QKeySequence& keys : {QKeySequence(QKeySequence::PreviousChild), QKeySequence(Qt::CTRL | Qt::Key_Backtab),
                                     QKeySequence(Qt::CTRL | Qt::Key_PageUp)})
        connect(new QShortcut(keys, this), &QShortcut::activated, this, [this] { stepTab(-1); });
}

// The focus goes to the tabs first, so that it never stays behind on the page that hides.
void SettingsDialog::stepTab(int step)
{
    tab_->setFocus(Qt::ShortcutFocusReason);
    tab_->selectNeighbour(step, true);
}

void SettingsDialog::applyLanguage(Language language)
{
    const bool restoreShown = tab_->currentIndex() == kTabNTPServer;
    setBackground(inLanguage(Bitmap::SettingsEnglish, language));
    okButton_->setSkin(inLanguage(Bitmap::SettingsOkEnglish, language), velunor::palette::kKeyRed, false, true);
    cancelButton_->setSkin(inLanguage(Bitmap::SettingsCancelEnglish, language), velunor::palette::kKeyRed, false, true);
    // shown only on the server tab; elsewhere its visibility is left as it is.
    restoreButton_->setSkin(inLanguage(Bitmap::RestoreEnglish, language), velunor::palette::kKeyRed, false, restoreShown);
    tab_->setSkin(inLanguage(Bitmap::TabsEnglish, language), velunor::palette::kKeyRed);
    nameWindow(Caption::Setting, language);
    nameByCaptions({{okButton_, Caption::Ok}, {cancelButton_, Caption::Cancel}, {restoreButton_, Caption::Restore}},
                   language);
    const Caption tabNames[] = {Caption::TimeZone, Caption::NtpServer, Caption::Language, Caption::AdjustHands};
    for (int tab = kTabTimezone; tab <= kTabAdjustHands; ++tab)
        tab_->setItemText(tab, captionText(tabNames[tab], language));

    languagePage_->applyLanguage(language);
    ntpServerPage_->applyLanguage(language);
    timezonePage_->applyLanguage(language);
    adjustHandsPage_->applyLanguage(language);
    update();
}

void SettingsDialog::onTabChanged()
{
    const int current = tab_->currentIndex();
    if (current < 0 || current > kTabAdjustHands)
        return;
    // A control that hides with the switch would pass the focus on as if by Tab, which marks the
    // next control even when the mouse made the switch; the tabs take it quietly instead.
    const TabButtons& buttons = kTabButtons[current];
    const QWidget* focus = focusWidget();
    if (focus && focus != tab_ &&
        (tab_->isAncestorOf(focus) || (focus == restoreButton_ && !buttons.restore) ||
         ((focus == okButton_ || focus == cancelButton_) && !buttons.okCancel)))
        tab_->setFocus(Qt::OtherFocusReason);
    QWidget* pages[] = {timezonePage_, ntpServerPage_, languagePage_, adjustHandsPage_};
    for (int i = 0; i <= kTabAdjustHands; ++i)
        pages[i]->setVisible(i == current);
    restoreButton_->setVisible(buttons.restore);
    okButton_->setVisible(buttons.okCancel);
    cancelButton_->setVisible(buttons.okCancel);
    keys_->setDefaultButton(buttons.okCancel ? okButton_ : adjustHandsPage_->calibrateButton());
    if (current == kTabAdjustHands)
        moveForHandAdjustment();
}

void SettingsDialog::moveForHandAdjustment()
{
    if (!owner_)
        return;
    move(owner_->frameGeometry().topLeft() + kAdjustHandsOffset);
    keepOnScreen(*this);
}

void SettingsDialog::accept()
{
    timezonePage_->collectSettings();
    ntpServerPage_->collectSettings();
    applyLanguage(settings_.language);
    QDialog::accept();
}

bool SettingsDialog::serversRestored() const { return ntpServerPage_->restored(); }

QString SettingsDialog::titleText(Language language)
{
    return QStringLiteral("(%1 %2)").arg(language == Language::Chinese ? QStringLiteral("ORVELzizi") : QStringLiteral("ORVEL"),
                                         QString::fromLatin1(kProgramVersion));
}

void SettingsDialog::paintEvent(QPaintEvent* event)
{
    SkinnedDialog::paintEvent(event);
    QPainter painter(this);
    paintTitle(painter);
}

void SettingsDialog::paintTitle(QPainter& painter) const
{
    const Language language = settings_.language;
    const int left = language == Language::Chinese ? 70 : 100;
    const QRect area = rect();
    const QRect textRect(QPoint(area.left() + left, area.top() + 5), QPoint(area.right() - 5, area.top() + 30 - 1));
    painter.setPen(kTitleColor);
    painter.drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, titleText(language));
}

}  // namespace velunor
