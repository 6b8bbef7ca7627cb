#pragma once
// What the program says on a terminal instead of opening its window: its usage for --help, its
// version for --version. Asked before Qt starts, so that neither needs a display.
#include <optional>
#include <string>

namespace velunor {

// The text to print and exit with, or nothing when the program is to start. Any other argument
// is left to Qt (-platform, -style, ...).
std::optional<std::string> terminalAnswer(int argc, const char* const* argv);

}  // namespace velunor
