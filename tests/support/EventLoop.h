#pragma once
// Running the window thread's event loop from a test.
#include <functional>

namespace velunor::test {

// Processes events until done() holds; false when it still does not after guardMs (a guard
// against a hang, not a timing check).
bool processEventsUntil(const std::function<bool()>& done, int guardMs = 10'000);
// Processes events for a while.
void processEventsFor(int ms);

}  // namespace velunor::test
