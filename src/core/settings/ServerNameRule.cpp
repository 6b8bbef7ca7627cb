#include "core/settings/ServerNameRule.h"

#include <QString>

#include <algorithm>

namespace velunor {
namespace {

// Any blank, ASCII or not (an input method's full-width space too), and any control character.
bool hasSpaceOrControl(std::string_view utf8Name)
{
    const QString name = QString::fromUtf8(utf8Name.data(), static_cast<qsizetype>(utf8Name.size()));
    return std::any_of(name.begin(), name.end(),
                       [](QChar ch) { return ch.isSpace() || ch.category() == QChar::Other_Control; });
}

}  // namespace

ServerNameProblem checkServerName(std::string_view utf8Name)
{
    if (utf8Name.empty())
        return ServerNameProblem::Empty;
    if (utf8Name.find(';') != std::string_view::npos)
        return ServerNameProblem::HasSeparator;
    if (hasSpaceOrControl(utf8Name))
        return ServerNameProblem::HasSpaceOrControl;
    if (utf8Name.size() > kMaxServerNameBytes)
        return ServerNameProblem::TooLong;
    return ServerNameProblem::None;
}

}  // namespace velunor
