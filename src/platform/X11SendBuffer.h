#pragma once

namespace velunor {

// Lets a repaint go to the X server in one write. A Unix socket takes more only while less than a
// quarter of its send buffer waits unread, so with the usual buffer a repaint of the clock (about
// 60 kB) left the window thread asleep until the server had read it: a second wake-up each
// second. Does nothing off X11.
void enlargeX11SendBuffer();

}  // namespace velunor
