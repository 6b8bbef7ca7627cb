#pragma once
#include <string>

namespace velunor {

// Opens a web address in the desktop's browser. The address is handed over as one argument,
// never through a shell.
bool OpenUrl(const std::string& address);

}  // namespace velunor
