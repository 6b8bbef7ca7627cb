/*
 * Goes through the arguments from left to right and answers the first one it knows, so "-h -v"
 * gives the usage alone.
 */
#include "app/TerminalAnswer.h"

#include "core/settings/ProgramVersion.h"

#include <string_view>

namespace velunor {

std::optional<std::string> terminalAnswer(int argc, const char* const* argv)
{
    for (int index = 1; index < argc; ++index) {
        // As a string_view the argument is compared by its text, not its address, and as a whole:
        // "--version=1" is no match and the search goes on to the next argument.
        const std::string_view argument = argv[index];
        if (argument == "--version" || argument == "-v")
            return std::string(kProgramName) + " " + kProgramVersionNumber + "\n";
        if (argument == "--help" || argument == "-h")
            return "Usage: velunor [options]\n"
                   "Sets a light-sensing wrist watch to network time.\n"
                   "\n"
                   "  -h, --help      show this help and exit\n"
                   "  -v, --version   show the version and exit\n"
                   "\n"
                   "Qt's own options are taken too, e.g. -platform wayland or -platform xcb.\n"
                   "Settings are kept in $XDG_CONFIG_HOME/Velunor/Setting.ini (~/.config/Velunor).\n"
                   "See velunor(1).\n";
    }
    return std::nullopt;
}

}  // namespace velunor
