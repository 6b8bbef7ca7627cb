/*
 * Builds the help panel from one background picture per language and puts it beside its owner's
 * window. Since the words are part of the picture, accessible texts are laid at the places where
 * it shows them. The constructor and a later language change go through applyLanguage, which swaps
 * picture, texts and window name together. The shown record is cleared when the dialog ends, so
 * HelpPanelDock can rely on it.
 */
#include "gui/help/HelpPanel.h"

#include "core/skin/BitmapInLanguage.h"
#include "core/skin/SideBySide.h"
#include "gui/skin/AccessibleText.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/HyperLink.h"
#include "gui/help/MakerWebAddress.h"
#include "gui/skin/KeepOnScreen.h"

#include <QScreen>

namespace velunor {
namespace {

constexpr int kCornerDiameter = 16;
constexpr QPoint kCloseButtonPlace(552, 10);
constexpr QRect kLinkPlace(50, 596, 500, 80);
// Where the picture shows each step's card and the advice under them.
constexpr int kStepTop = 56;
// Step tops fall at 56, 214 and 372. A card is 146 high, so 12 pixels part two cards and the last
// ends at 518, above the advice at 532.
constexpr int kStepPitch = 158;
constexpr QSize kStepCard(553, 146);
constexpr QRect kAdvicePlace(20, 532, 553, 52);

QString linkText(Language language)
{
    const QString address = QString::fromUtf8(kMakerWebAddress);
    if (language == Language::Chinese)
        return QString::fromUtf8("校准手表，请进入网站：") + address;
    return QStringLiteral("Calibrate @ ") + address;
}

// Where the owner's own buttons are (not those of its dialogs), from its frame's top-left.
QRegion commandsOf(const QWidget& ownerWindow)
{
    const QPoint frameOffset = ownerWindow.geometry().topLeft() - ownerWindow.frameGeometry().topLeft();
    QRegion commands;
    // The search is recursive and also finds buttons inside child dialogs, this panel's cross
    // among them; the window() test drops those. isVisibleTo ignores whether the owner itself is
    // on screen.
    for (const SkinnedButton* button : ownerWindow.findChildren<SkinnedButton*>()) {
        if (button->window() == &ownerWindow && button->isVisibleTo(&ownerWindow))
            commands += QRect(button->mapTo(&ownerWindow, QPoint(0, 0)) + frameOffset, button->size());
    }
    return commands;
}

}  // namespace

HelpPanel::HelpPanel(Language language, QWidget* owner)
    : SkinnedDialog(owner, kCornerDiameter),
      link_(new HyperLink(QString(), QString(), this)),
      closeButton_(&addCloseButton(QStringLiteral("helpCloseButton"), kCloseButtonPlace)),
      language_(language)
{
    setObjectName(QStringLiteral("helpPanel"));
    setFont(QFont(QStringLiteral("Arial"), 12));
    link_->setObjectName(QStringLiteral("helpLink"));
    // Must come before applyLanguage, which fills the texts made here.
    createStepTexts();
    applyLanguage(language_);
    // Its one button: Enter gives it as Escape does.
    watchDialogKeys(closeButton_);
    placeLink();
}

void HelpPanel::applyLanguage(Language language)
{
    language_ = language;
    setBackground(inLanguage(Bitmap::HelpEnglish, language));
    link_->setLinkText(linkText(language));
    nameWindow(Caption::Help, language);
    for (const StepText& step : stepTexts_)
        step.text->setText(captionText(step.caption, language));
    placeLink();
    update();
}

void HelpPanel::createStepTexts()
{
    const Caption steps[] = {Caption::HelpStep1, Caption::HelpStep2, Caption::HelpStep3};
    for (int index = 0; index < 3; ++index) {
        auto* text = new AccessibleText(QAccessible::StaticText, this);
        text->setObjectName(QStringLiteral("helpStep%1").arg(index + 1));
        text->setGeometry(QRect(QPoint(20, kStepTop + index * kStepPitch), kStepCard));
        stepTexts_.push_back({steps[index], text});
    }
    auto* advice = new AccessibleText(QAccessible::StaticText, this);
    advice->setObjectName(QStringLiteral("helpAdvice"));
    advice->setGeometry(kAdvicePlace);
    stepTexts_.push_back({Caption::HelpAdvice, advice});
}

void HelpPanel::placeLink()
{
    link_->setGeometry(kLinkPlace);
    link_->hide();
    link_->setUrl(QString::fromUtf8(kMakerWebAddress));
    link_->setOpenOnClick(true);
    link_->setBackgroundColour(Qt::white);
}

void HelpPanel::dockBeside(QWidget& owner)
{
    QWidget& ownerWindow = *owner.window();
    const QRect frame = ownerWindow.frameGeometry();
    const QScreen* screen = ownerWindow.screen();
    // Without a screen there is no area to fit into, so the panel goes flush against the frame's
    // right edge.
    if (!screen) {
        move(frame.x() + frame.width(), frame.y());
        return;
    }
    const SideBySidePlaces places = sideBySide(frame, size(), screen->availableGeometry(), commandsOf(ownerWindow));
    // The places are frame positions, so the owner is moved by the difference, not to an absolute
    // point.
    if (places.owner != frame.topLeft())
        ownerWindow.move(ownerWindow.pos() + (places.owner - frame.topLeft()));
    move(places.panel);
    keepOnScreen(*this);
}

void HelpPanel::done(int result)
{
    // Cleared before the base class hides the dialog and emits finished. Left true, the next
    // toggle would flip it to false and keep a hidden panel hidden.
    shown_ = false;
    QDialog::done(result);
}

}  // namespace velunor
