/*
 * Assembles what skinned dialogs share from helper objects: the constructor attaches dragging, and
 * a derived dialog then calls the protected steps it wants. Their order matters: nameWindow labels
 * the close cross only if addCloseButton has already stored it, and centreOverOwner works from the
 * current size, so the picture that sizes the window comes first.
 */
#include "gui/skin/SkinnedDialog.h"

#include "core/skin/SkinPalette.h"
#include "gui/skin/DialogKeys.h"
#include "gui/skin/DragByBackground.h"
#include "gui/skin/KeepOnScreen.h"
#include "gui/skin/SkinnedButton.h"

#include <QPainter>

namespace velunor {

SkinnedDialog::SkinnedDialog(QWidget* parent, int cornerDiameter, Qt::WindowFlags extraFlags)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint | extraFlags), cornerDiameter_(cornerDiameter)
{
    new DragByBackground(*this);
}

bool SkinnedDialog::setBackground(Bitmap bitmap) { return background_.set(*this, bitmap, cornerDiameter_); }

DialogKeys& SkinnedDialog::watchDialogKeys(SkinnedButton* defaultButton)
{
    return *new DialogKeys(*this, defaultButton);
}

SkinnedButton& SkinnedDialog::addCloseButton(const QString& objectName, QPoint place)
{
    auto* close = new SkinnedButton(this);
    close->setObjectName(objectName);
    close->setSkin(Bitmap::CloseButton, velunor::palette::kKeyRed);
    close->move(place);
    connect(close, &SkinnedButton::clicked, this, &QDialog::reject);
    closeButton_ = close;
    return *close;
}

void SkinnedDialog::nameWindow(Caption title, Language language)
{
    nameWindow(captionText(title, language), language);
}

void SkinnedDialog::nameWindow(const QString& title, Language language)
{
    setAccessibleName(title);
    if (closeButton_)
        closeButton_->setAccessibleName(captionText(Caption::Close, language));
}

void SkinnedDialog::centreOverOwner()
{
    const QWidget* owner = parentWidget();
    if (!owner)
        return;
    // Half the difference in size goes on either side: an owner 800 wide at x = 100 puts a 440
    // wide dialog at 100 + 180 = 280. A dialog larger than its owner gets a negative offset, and
    // keepOnScreen has the last word on the place.
    const QRect frame = owner->window()->frameGeometry();
    move(frame.left() + (frame.width() - width()) / 2, frame.top() + (frame.height() - height()) / 2);
    keepOnScreen(*this);
}

void SkinnedDialog::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    background_.paint(painter);
}

}  // namespace velunor
