#pragma once

namespace velunor {

// Puts the calling thread under the real-time FIFO scheduler at a low real-time priority, where
// the system grants it (root, or an rtprio limit); false, with nothing changed, where it does not.
// for threads whose wake-ups the watch sees, and which spend their time waiting.
bool raiseToRealTimePriority();

}  // namespace velunor
