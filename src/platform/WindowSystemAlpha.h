#pragma once

namespace velunor {

// Whether a separate translucent window of the program is blended with what lies below it and
// stays where the program puts it: on X11 while a compositing manager runs. Elsewhere false:
// without a compositor the translucent parts would show black, and on Wayland a program cannot
// place its own windows.
bool perPixelAlphaWindowsAvailable();

}  // namespace velunor
