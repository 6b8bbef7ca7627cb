/*
 * Finds the executable's folder through the /proc/self/exe link, or gives the current directory
 * where that link cannot be read.
 */
#include "platform/ProgramDirectory.h"

#include <filesystem>
#include <system_error>

namespace velunor {

std::string programDirectory()
{
    std::error_code error;
    const auto exe = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error)
        return std::filesystem::current_path(error).string();
    return exe.parent_path().string();
}

}  // namespace velunor
