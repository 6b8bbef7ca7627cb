#pragma once
#include <string>

namespace velunor {

// Opens a web address in the desktop's browser; true when it was handed over. An empty address
// has nothing to open and counts as done. The address is handed over as one argument, never
// through a shell.
bool openUrl(const std::string& address);

}  // namespace velunor
