/*
 * Turns the outcome of an update into the text shown to the user, in Chinese or English.
 * sourceReportText picks the sentence builder for the language and appends the authentication
 * lines, which depend on lists of their own and so appear even when no server agreed. Both
 * builders test the same cases in the same order: nobody answered, no agreement, one server,
 * several. The agreeing servers are not stored but derived from the answered ones and the false
 * tickers.
 */
#include "core/nettime/SourceReport.h"

#include <algorithm>
#include <cmath>

namespace velunor {
namespace {

std::string joined(const std::vector<std::string>& names)
{
    std::string text;
    for (const std::string& name : names)
        text += (text.empty() ? "" : ", ") + name;
    return text;
}

// Whole milliseconds, rounded up, at least one.
long long wholeMs(double seconds) { return std::max(1LL, static_cast<long long>(std::ceil(seconds * 1000 - 1e-9))); }

// Which servers were authenticated, and which marked ones failed and why.
std::string authenticationLines(const SourceReport& report, Language language)
{
    const bool chinese = language == Language::Chinese;
    std::string text;
    if (!report.authenticated.empty())
        text += (chinese ? "\n经NTS认证：" : "\nAuthenticated (NTS): ") + joined(report.authenticated);
    for (const auto& [server, reason] : report.ntsFailed)
        text += (chinese ? "\nNTS失败：" : "\nNTS failed: ") + server + (chinese ? "（" : " (") +
                ntsFailureName(reason, language) + (chinese ? "）" : ")");
    return text;
}

std::string english(const SourceReport& report)
{
    const std::vector<std::string> agreeing = report.agreeing();
    if (report.answered.empty())
        return "No server answered.";
    // Has to come before the sentence below: without agreement the agreeing list is empty and
    // front() would have nothing to return.
    if (!report.agreed)
        return "No majority of the " + std::to_string(report.answered.size()) +
               " servers that answered agree: " + joined(report.answered);
    // A lone answered server must not be listed as a false ticker too, since front() needs one
    // agreeing name. With several, a spread of 0.0012 s reads as "within 2 ms".
    std::string text = report.answered.size() == 1
                           ? "One server, not cross-checked: " + agreeing.front()
                           : std::to_string(agreeing.size()) + " of " + std::to_string(report.answered.size()) +
                                 " servers agree within " + std::to_string(wholeMs(report.spreadSeconds)) +
                                 " ms: " + joined(agreeing);
    if (!report.falseTickers.empty())
        text += std::string(report.falseTickers.size() == 1 ? "\nFalse ticker: " : "\nFalse tickers: ") +
                joined(report.falseTickers);
    return text;
}

std::string chinese(const SourceReport& report)
{
    const std::vector<std::string> agreeing = report.agreeing();
    if (report.answered.empty())
        return "没有服务器应答。";
    if (!report.agreed)
        return "应答的 " + std::to_string(report.answered.size()) + " 台服务器未能多数一致：" +
               joined(report.answered);
    // The cases of the English text, but the total comes before the number that agree.
    std::string text = report.answered.size() == 1
                           ? "仅一台服务器，未经比对：" + agreeing.front()
                           : std::to_string(report.answered.size()) + " 台服务器中有 " +
                                 std::to_string(agreeing.size()) + " 台一致，相差不超过 " +
                                 std::to_string(wholeMs(report.spreadSeconds)) + " 毫秒：" + joined(agreeing);
    if (!report.falseTickers.empty())
        text += "\n时间有误的服务器：" + joined(report.falseTickers);
    return text;
}

}  // namespace

std::vector<std::string> SourceReport::agreeing() const
{
    if (!agreed)
        return {};
    // Servers are matched by their text, so both lists must spell a name alike. Answered a, b, c
    // with false ticker b gives a, c.
    std::vector<std::string> names;
    for (const std::string& name : answered)
        if (std::find(falseTickers.begin(), falseTickers.end(), name) == falseTickers.end())
            names.push_back(name);
    return names;
}

std::string sourceReportText(const SourceReport& report, Language language)
{
    return (language == Language::Chinese ? chinese(report) : english(report)) + authenticationLines(report, language);
}

}  // namespace velunor
