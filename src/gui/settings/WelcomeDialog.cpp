/*
 * Builds the first-run window, seeds its controls from the settings record and writes the choices
 * back on OK. The constructor creates the controls, sets the stored values and then calls
 * onLanguageChanged once by hand, which skins the window and fills the zone combo; later language
 * picks run the same method through the activated signal. The record is left alone until accept,
 * so cancelling leaves it as it was.
 */
#include "gui/settings/WelcomeDialog.h"

#include "core/zones/TimeZoneCombo.h"
#include "core/skin/SkinPalette.h"
#include "gui/skin/AccessibleNames.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/SkinnedComboBox.h"
#include "gui/skin/TabOrder.h"
#include "gui/settings/LanguageNames.h"
#include "core/skin/BitmapInLanguage.h"

#include <QGuiApplication>
#include <QPainter>
#include <QScreen>

namespace velunor {

namespace {

constexpr QSize kDialogSize(440, 277);
constexpr int kCornerDiameter = 10;

constexpr QPoint kOkPos(242, 224);
constexpr QPoint kCancelPos(329, 224);
constexpr QPoint kLanguageComboPos(122, 65);
constexpr QPoint kZoneComboPos(122, 124);
constexpr QPoint kDstBoxPos(339, 135);
constexpr QPoint kDoNotShowBoxPos(30, 231);

void setUpComboFace(SkinnedComboBox& combo, Bitmap face, QPoint pos)
{
    combo.setTextColors(velunor::palette::kControlText, velunor::palette::kControlTextDisabled);
    combo.setTextMargins(20, 0, 30, 0);
    combo.setSkin(face, velunor::palette::kKeyRed);
    combo.move(pos);
    combo.show();
}

void setUpCheckBox(SkinnedButton& box, QPoint pos)
{
    box.setSkin(Bitmap::CheckBox, velunor::palette::kKeyRed, true, true);
    box.move(pos);
    // The box itself is the connection's context object, so the captured reference cannot be used
    // after the box is gone.
    QObject::connect(&box, &SkinnedButton::clicked, &box, [&box] { box.setChecked(!box.isChecked()); });
}

}  // namespace

WelcomeDialog::WelcomeDialog(AppSettings* settings, QWidget* parent, const ISystemZone& zone)
    : SkinnedDialog(parent, kCornerDiameter, Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint),
      settings_(settings),
      zone_(zone),
      zoneCombo_(new SkinnedComboBox(this)),
      languageCombo_(new SkinnedComboBox(this)),
      okButton_(new SkinnedButton(this)),
      cancelButton_(new SkinnedButton(this)),
      doNotShowBox_(new SkinnedButton(this)),
      dstBox_(new SkinnedButton(this))
{
    // Not painted; it names the window to the desktop (task bar, window list).
    setWindowTitle(QStringLiteral("Welcome Screen"));
    centerOnScreen();

    // With no record the dialog opens in English with daylight saving off and selection_ still -1.
    bool dst = false;
    Language language = Language::English;
    if (settings_) {
        dst = settings_->dst;
        language = settings_->language;
        // While zoneUnset is set, the stored row is passed over and -1, no row, goes to the zone
        // fill instead.
        selection_ = settings_->zoneUnset ? -1 : settings_->zoneRow;
    }
    // The controls come first: the language combo needs its names before an index can be set, and
    // onLanguageChanged reads that index.
    createControls();
    dstBox_->setChecked(dst);
    languageCombo_->setCurrentIndex(language == Language::Chinese ? 1 : 0);
    onLanguageChanged();
    watchDialogKeys(okButton_);
}

void WelcomeDialog::centerOnScreen()
{
    resize(kDialogSize);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect available = screen->availableGeometry();
        // The centre less half the size: on an available area of 1920 x 1040 at 0,0 the centre is
        // 959,519, and taking off 220,138 puts the corner at 739,381.
        move(available.center() - QPoint(kDialogSize.width() / 2, kDialogSize.height() / 2));
    }
}

void WelcomeDialog::createControls()
{
    zoneCombo_->setObjectName(QStringLiteral("zoneCombo"));
    languageCombo_->setObjectName(QStringLiteral("languageCombo"));
    okButton_->setObjectName(QStringLiteral("okButton"));
    cancelButton_->setObjectName(QStringLiteral("cancelButton"));
    doNotShowBox_->setObjectName(QStringLiteral("doNotShowBox"));
    dstBox_->setObjectName(QStringLiteral("dstBox"));

    setUpCheckBox(*dstBox_, kDstBoxPos);
    setUpCheckBox(*doNotShowBox_, kDoNotShowBoxPos);
    // Has to exist before the tab chain below, which ends with it.
    closeButton_ = &addCloseButton(QStringLiteral("closeButton"));
    setUpComboFace(*languageCombo_, Bitmap::WelcomeLanguageCombo, kLanguageComboPos);
    setUpComboFace(*zoneCombo_, Bitmap::WelcomeZoneCombo, kZoneComboPos);
    okButton_->move(kOkPos);
    cancelButton_->move(kCancelPos);
    addLanguageNames(*languageCombo_);

    connect(okButton_, &SkinnedButton::clicked, this, &WelcomeDialog::accept);
    connect(cancelButton_, &SkinnedButton::clicked, this, &WelcomeDialog::reject);
    connect(languageCombo_, &SkinnedComboBox::activated, this, &WelcomeDialog::onLanguageChanged);

    // Top to bottom, left to right; the close cross of the title strip last. The walk starts
    // at the language, the first choice.
    chainTabOrder({languageCombo_, zoneCombo_, dstBox_, doNotShowBox_, okButton_, cancelButton_, closeButton_});
    languageCombo_->setFocus();
}

void WelcomeDialog::onLanguageChanged()
{
    // Index 0 is English and any other index Chinese, matching the 0 and 1 the constructor sets.
    const Language chosen = languageCombo_->currentIndex() != 0 ? Language::Chinese : Language::English;
    // The first call skins the dialog and fills the zones whatever the language.
    if (skinned_ && chosen == language_)
        return;
    skinned_ = true;
    // Kept so that picking the same language again returns early; accept also stores this value,
    // not the combo's index.
    language_ = chosen;
    fillTimeZoneCombo(*zoneCombo_, language_, selection_, zone_);
    setBackground(inLanguage(Bitmap::WelcomeEnglish, language_));
    okButton_->setSkin(inLanguage(Bitmap::OkEnglish, language_), velunor::palette::kKeyRed, false, true);
    cancelButton_->setSkin(inLanguage(Bitmap::CancelEnglish, language_), velunor::palette::kKeyRed, false, true);
    nameWindow(Caption::WelcomeScreen, language_);
    nameByCaptions({{languageCombo_, Caption::Language}, {zoneCombo_, Caption::TimeZone}, {dstBox_, Caption::DaylightSaving},
                    {doNotShowBox_, Caption::DoNotShowAgain}, {okButton_, Caption::Ok}, {cancelButton_, Caption::Cancel}},
                   language_);
    update();
}

void WelcomeDialog::accept()
{
    if (settings_) {
        settings_->dst = dstBox_->isChecked();
        // The box asks the opposite of the stored flag: ticked stores showWelcome as false.
        settings_->showWelcome = !doNotShowBox_->isChecked();
        settings_->language = language_;
        // zoneUnset is the settings store's to clear, as it keeps the row.
        settings_->zoneRow = zoneCombo_->currentIndex();
    }
    // Comes after the record is written, so a caller that returns from exec() finds the choices in
    // place.
    QDialog::accept();
}

}  // namespace velunor
