#include "core/settings/ServerNameRule.h"

namespace velunor {

ServerNameProblem checkServerName(std::string_view utf8Name)
{
    if (utf8Name.empty())
        return ServerNameProblem::Empty;
    if (utf8Name.find(';') != std::string_view::npos)
        return ServerNameProblem::HasSeparator;
    if (utf8Name.size() > kMaxServerNameBytes)
        return ServerNameProblem::TooLong;
    return ServerNameProblem::None;
}

}  // namespace velunor
