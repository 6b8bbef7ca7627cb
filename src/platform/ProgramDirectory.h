#pragma once
#include <string>

namespace velunor {

// The folder that holds the running executable, without a trailing slash.
std::string programDirectory();

}  // namespace velunor
