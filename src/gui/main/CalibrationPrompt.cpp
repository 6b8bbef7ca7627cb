#include "gui/main/CalibrationPrompt.h"

#include "core/skin/BitmapInLanguage.h"
#include "gui/skin/DialogKeys.h"
#include "gui/skin/DragByBackground.h"
#include "gui/skin/KeepOnScreen.h"

#include <QPainter>

namespace velunor {
namespace {

constexpr int kCornerDiameter = 16;

}  // namespace

CalibrationPrompt::CalibrationPrompt(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), ok_(this), cancel_(this), close_(this)
{
    setObjectName(QStringLiteral("calibrationPrompt"));
    ok_.setObjectName(QStringLiteral("ok"));
    cancel_.setObjectName(QStringLiteral("cancel"));
    close_.setObjectName(QStringLiteral("close"));
    // The template's size until a picture gives the real one (187 x 94 dialog units).
    resize(kWidth, kHeight);
    new DragByBackground(*this);
    connect(&ok_, &SkinnedButton::clicked, this, &QDialog::accept);
    connect(&cancel_, &SkinnedButton::clicked, this, &QDialog::reject);
    connect(&close_, &SkinnedButton::clicked, this, &QDialog::reject);
    new DialogKeys(*this, &ok_);
    ok_.setFocus();
}

void CalibrationPrompt::showEvent(QShowEvent* event)
{
    if (!initialised_) {
        initialised_ = true;
        centreOverParent();
        applyLanguage(language_);
        close_.setSkin(Bitmap::CloseButton, kColorKeyRed);
        close_.move(405, 5);
        ok_.move(242, 224);
        cancel_.move(329, 224);
    }
    QDialog::showEvent(event);
}

void CalibrationPrompt::centreOverParent()
{
    const QWidget* owner = parentWidget();
    if (!owner)
        return;
    const QRect frame = owner->window()->frameGeometry();
    move(frame.left() + (frame.width() - kWidth) / 2, frame.top() + (frame.height() - kHeight) / 2);
    keepOnScreen(*this);
}

void CalibrationPrompt::applyLanguage(Language language)
{
    background_.set(*this, inLanguage(Bitmap::PromptEnglish, language), kCornerDiameter);
    ok_.setSkin(inLanguage(Bitmap::OkEnglish, language), kColorKeyRed);
    cancel_.setSkin(inLanguage(Bitmap::CancelEnglish, language), kColorKeyRed);
}

void CalibrationPrompt::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    background_.paint(painter);
}

}  // namespace velunor
