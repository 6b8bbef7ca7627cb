/*
 * Asks a yes-or-no question on a picture and reports the answer as the dialog's result, accepted
 * or rejected. The constructor makes the controls and wires them up, while the pictures, captions
 * and final places wait for the first show, so that the language can be set in between.
 */
#include "gui/main/CalibrationPrompt.h"

#include "core/skin/SkinPalette.h"
#include "gui/skin/ArmedAnswer.h"

#include "core/skin/BitmapInLanguage.h"
#include "gui/skin/AccessibleNames.h"
#include "gui/skin/AccessibleText.h"

namespace velunor {
namespace {

constexpr int kCornerDiameter = 16;
// Where the picture asks its question.
constexpr QRect kQuestionRect(130, 62, 282, 120);

}  // namespace

CalibrationPrompt::CalibrationPrompt(QWidget* parent)
    : SkinnedDialog(parent, kCornerDiameter),
      ok_(this),
      cancel_(this),
      close_(addCloseButton(QStringLiteral("close"))),
      question_(new AccessibleText(QAccessible::StaticText, this))
{
    question_->setObjectName(QStringLiteral("question"));
    question_->setGeometry(kQuestionRect);
    setObjectName(QStringLiteral("calibrationPrompt"));
    ok_.setObjectName(QStringLiteral("ok"));
    cancel_.setObjectName(QStringLiteral("cancel"));
    // The template's size until a picture gives the real one (187 x 94 dialog units).
    resize(kWidth, kHeight);
    // Both buttons end the dialog through QDialog, so the caller reads the answer from finished or
    // the result code.
    connect(&ok_, &SkinnedButton::clicked, this, &QDialog::accept);
    connect(&cancel_, &SkinnedButton::clicked, this, &QDialog::reject);
    watchDialogKeys(&ok_);
    ok_.setFocus();
}

void CalibrationPrompt::showEvent(QShowEvent* event)
{
    // Runs for the first show only. A setLanguage call after that changes the stored value but not
    // the pictures or captions.
    if (!initialised_) {
        initialised_ = true;
        centreOverOwner();
        applyLanguage(language_);
        ok_.move(242, 224);
        cancel_.move(329, 224);
    }
    QDialog::showEvent(event);
    ArmedAnswer<CalibrationPrompt>::consult(*this);
}

void CalibrationPrompt::applyLanguage(Language language)
{
    setBackground(inLanguage(Bitmap::PromptEnglish, language));
    ok_.setSkin(inLanguage(Bitmap::OkEnglish, language), velunor::palette::kKeyRed);
    cancel_.setSkin(inLanguage(Bitmap::CancelEnglish, language), velunor::palette::kKeyRed);
    nameWindow(Caption::Prompt, language);
    nameByCaptions({{&ok_, Caption::Ok}, {&cancel_, Caption::Cancel}}, language);
    const QString question = captionText(Caption::PromptQuestion, language);
    // The words are part of the picture, so assistive technology needs them as text.
    question_->setText(question);
    // Read out with the window's name when it opens.
    setAccessibleDescription(question);
}

}  // namespace velunor
