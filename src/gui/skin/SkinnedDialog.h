#pragma once
// What every skinned dialog of the program shares: a borderless window dragged by any free point
// of its face, Enter and Escape as dialogs have them, the picture behind it with rounded corners,
// the close cross on its title strip, and a place over its owner that stays on the screen. A
// dialog adds its own controls and picks the parts it uses.
#include "artwork/BitmapTable.h"
#include "core/skin/Captions.h"
#include "gui/skin/SkinnedBackground.h"

#include <QDialog>
#include <QPoint>

#include <optional>

namespace velunor {

class DialogKeys;
class SkinnedButton;

class SkinnedDialog : public QDialog {
    Q_OBJECT
public:
    // The picture in use; none before the first one loaded.
    std::optional<Bitmap> background() const { return background_.bitmap(); }

protected:
    // Corners of the window's pictures are rounded with `cornerDiameter`; `extraFlags` add to a
    // borderless dialog's window flags.
    SkinnedDialog(QWidget* parent, int cornerDiameter, Qt::WindowFlags extraFlags = {});

    // Loads the dialog's picture; the first one sizes and rounds the window.
    bool setBackground(Bitmap bitmap);
    // Enter gives `defaultButton` (see DialogKeys); Escape rejects.
    DialogKeys& watchDialogKeys(SkinnedButton* defaultButton);
    // The close cross on the title strip, at the dialog pictures' common place unless told
    // otherwise; it rejects the dialog.
    SkinnedButton& addCloseButton(const QString& objectName, QPoint place = QPoint(405, 5));
    // Names the window by its title and its close cross, for assistive technology, in `language`.
    void nameWindow(Caption title, Language language);
    void nameWindow(const QString& title, Language language);
    // Centres the dialog over its owner's window, as big as it is now, and keeps it on the screen.
    void centreOverOwner();

    // Paints the picture; a dialog that draws more over it calls this first.
    void paintEvent(QPaintEvent* event) override;

private:
    SkinnedBackground background_;
    int cornerDiameter_;
    SkinnedButton* closeButton_ = nullptr;
};

}  // namespace velunor
