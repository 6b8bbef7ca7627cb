#pragma once

namespace velunor {

// Whether the program can put a top-level window where it wants, beside another one. Not on
// Wayland: there the compositor places every top-level window, so what must show beside the main
// window becomes part of its own surface.
bool programPlacesWindows();

}  // namespace velunor
