#pragma once
// Moves a top-level window onto the screen that holds most of it (see fittedPosition). The
// window system places windows itself on Wayland; there this does nothing.
class QWidget;

namespace velunor {

void keepOnScreen(QWidget& window);

}  // namespace velunor
