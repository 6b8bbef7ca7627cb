/*
 * Runs a frameless, bitmap-skinned dialog over one settings record. The constructor reads the
 * record, builds the controls and then calls OnLanguageChanged, which is also the slot of the
 * language combo, so the first skinning and a later switch share one path. language_ is the
 * language now shown; the record stays untouched until accept copies the controls into it, while
 * reject just closes.
 */
#include "ui/settings/CWelcomeDlg.h"

#include "app/TimeZoneCombo.h"
#include "platform/ColorRef.h"
#include "ui/controls/CMyBitmapButton.h"
#include "ui/controls/CMyBitmapCombobox.h"
#include "ui/controls/DragByBackground.h"
#include "ui/settings/LanguageNames.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace velunor {

namespace {

constexpr QSize kDialogSize(440, 277);
constexpr int kCornerDiameter = 10;

constexpr int kBackgroundChinese = 169;
constexpr int kBackgroundEnglish = 170;
constexpr int kOkChinese = 175;
constexpr int kOkEnglish = 177;
constexpr int kCancelChinese = 173;
constexpr int kCancelEnglish = 174;
constexpr int kLanguageComboFace = 171;
constexpr int kZoneComboFace = 172;
constexpr int kCheckBoxStrip = 142;
constexpr int kCloseStrip = 137;

constexpr QPoint kOkPos(242, 224);
constexpr QPoint kCancelPos(329, 224);
constexpr QPoint kLanguageComboPos(122, 65);
constexpr QPoint kZoneComboPos(122, 124);
constexpr QPoint kDstBoxPos(339, 135);
constexpr QPoint kDoNotShowBoxPos(30, 231);
constexpr QPoint kClosePos(405, 5);

// Look shared by both combos; only the face bitmap and the place differ.
void SetUpComboFace(CMyBitmapCombobox& combo, int faceId, QPoint pos)
{
    combo.SetTextColors(0xF0F0F0, 0x808080);
    combo.SetTextMargins(20, 0, 30, 0);
    combo.SetSkin(faceId, kColorKeyRed);
    combo.move(pos);
    combo.show();
}

void SetUpCheckBox(CMyBitmapButton& box, QPoint pos)
{
    box.SetSkin(kCheckBoxStrip, kColorKeyRed, true, true);
    box.move(pos);
    // Each click inverts the check state. The box is also the connection's context object, so the
    // lambda is not called after the box is gone.
    QObject::connect(&box, &CMyBitmapButton::clicked, &box, [&box] { box.SetChecked(!box.IsChecked()); });
}

}  // namespace

CWelcomeDlg::CWelcomeDlg(tAppSettings* settings, QWidget* parent, const ISystemZone& zone)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint),
      settings_(settings),
      zone_(zone),
      zoneCombo_(new CMyBitmapCombobox(this)),
      languageCombo_(new CMyBitmapCombobox(this)),
      okButton_(new CMyBitmapButton(this)),
      cancelButton_(new CMyBitmapButton(this)),
      doNotShowBox_(new CMyBitmapButton(this)),
      dstBox_(new CMyBitmapButton(this)),
      closeButton_(new CMyBitmapButton(this))
{
    // Not painted; it names the window to the desktop (task bar, window list).
    setWindowTitle(QStringLiteral("Welcome Screen"));
    new DragByBackground(*this);
    CenterOnScreen();

    bool dst = false;
    int language = 0;
    if (settings_) {
        dst = settings_->bDST;
        // Anything but 1 becomes 0, which keeps 1 - language below within 0 and 1.
        language = settings_->nSelLanguageIndex == 1 ? 1 : 0;
        // Has to be set before OnLanguageChanged, which hands selection_ to the zone fill; an
        // unset zone is passed as -1.
        selection_ = settings_->bTimeZoneUnset ? -1 : settings_->nSelTimeZoneIndex;
    }
    // The language rows must exist before setCurrentIndex can select one of them.
    CreateControls();
    dstBox_->SetChecked(dst);
    languageCombo_->setCurrentIndex(language);
    // Start from the other language so that the change below skins the dialog and fills the zones.
    language_ = 1 - language;
    OnLanguageChanged();
}

void CWelcomeDlg::CenterOnScreen()
{
    resize(kDialogSize);
    // Without a primary screen the dialog gets its size but no position.
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        // Half the size, 220 by 138 in whole pixels, is taken from the centre of the area left
        // free by the desktop's bars to get the top left corner.
        move(available.center() - QPoint(kDialogSize.width() / 2, kDialogSize.height() / 2));
    }
}

void CWelcomeDlg::CreateControls()
{
    zoneCombo_->setObjectName(QStringLiteral("zoneCombo"));
    languageCombo_->setObjectName(QStringLiteral("languageCombo"));
    okButton_->setObjectName(QStringLiteral("okButton"));
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    doNotShowBox_->setObjectName(QStringLiteral("doNotShowBox"));
    dstBox_->setObjectName(QStringLiteral("dstBox"));
    closeButton_->setObjectName(QStringLiteral("closeButton"));

    SetUpCheckBox(*dstBox_, kDstBoxPos);
    SetUpCheckBox(*doNotShowBox_, kDoNotShowBoxPos);
    closeButton_->SetSkin(kCloseStrip, kColorKeyRed, false, true);
    closeButton_->move(kClosePos);
    SetUpComboFace(*languageCombo_, kLanguageComboFace, kLanguageComboPos);
    SetUpComboFace(*zoneCombo_, kZoneComboFace, kZoneComboPos);
    okButton_->move(kOkPos);
    cancelButton_->move(kCancelPos);
    AddLanguageNames(*languageCombo_);

    connect(okButton_, &CMyBitmapButton::clicked, this, &CWelcomeDlg::accept);
    connect(cancelButton_, &CMyBitmapButton::clicked, this, &CWelcomeDlg::reject);
    // The corner button does what Cancel does: reject leaves the record alone.
    connect(closeButton_, &CMyBitmapButton::clicked, this, &CWelcomeDlg::reject);
    connect(languageCombo_, &CMyBitmapCombobox::selChange, this, &CWelcomeDlg::OnLanguageChanged);
}

void CWelcomeDlg::OnLanguageChanged()
{
    const int chosen = languageCombo_->currentIndex() != 0 ? 1 : 0;
    // Picking the language already shown does no work. When the constructor starts with language 1
    // it sets language_ to 0, so 1 and 0 differ here and the first fill goes through.
    if (chosen == language_)
        return;
    language_ = chosen;
    FillTimeZoneCombo(*zoneCombo_, language_, selection_, zone_);
    const bool chinese = language_ == 1;
    SetBackground(chinese ? kBackgroundChinese : kBackgroundEnglish);
    okButton_->SetSkin(chinese ? kOkChinese : kOkEnglish, kColorKeyRed, false, true);
    cancelButton_->SetSkin(chinese ? kCancelChinese : kCancelEnglish, kColorKeyRed, false, true);
    update();
}

bool CWelcomeDlg::SetBackground(int bitmapId) { return background_.Set(*this, bitmapId, kCornerDiameter); }

void CWelcomeDlg::accept()
{
    if (settings_) {
        settings_->bDST = dstBox_->IsChecked();
        // The box says the opposite of the flag: checked stores false.
        settings_->bWelcomeScreen = !doNotShowBox_->IsChecked();
        settings_->nSelLanguageIndex = language_;
        // bTimeZoneUnset stays: once saved and read back, the stored row counts as set.
        settings_->nSelTimeZoneIndex = zoneCombo_->currentIndex();
    }
    // Closes with Accepted only after the record is complete, since the caller saves it next.
    QDialog::accept();
}

void CWelcomeDlg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    background_.Paint(painter);
}

}  // namespace velunor
