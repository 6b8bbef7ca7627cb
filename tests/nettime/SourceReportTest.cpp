/*
 * Checks the wording of sourceReportText() in English and Chinese against a table. Each row holds
 * one report and both texts, and a single parameterised test compares them, so a new situation
 * needs only a new row.
 */
#include "core/nettime/SourceReport.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

struct ReportCase {
    // Also the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    SourceReport report;
    const char* english;
    const char* chinese;
};

class SourceReportTest : public testing::TestWithParam<ReportCase> {};

TEST_P(SourceReportTest, SaysWhereTheTimeCameFromInBothLanguages)
{
    const ReportCase& c = GetParam();
    EXPECT_EQ(sourceReportText(c.report, Language::English), c.english);
    EXPECT_EQ(sourceReportText(c.report, Language::Chinese), c.chinese);
}

// A report's braces hold the agreement flag, servers, false tickers, spread in seconds,
// authenticated servers and NTS failures. The servers listed as agreeing are those not among the
// false tickers, in their given order. The spread becomes the next whole millisecond: 0.0014 s
// gives 2, 0.0203 s gives 21, and 0 gives 1. With one server no spread is stated, and an empty
// report means nobody answered.
INSTANTIATE_TEST_SUITE_P(
    Texts, SourceReportTest,
    testing::Values(
        ReportCase{"OneFalseTicker",
                   {true, {"a.org", "b.org", "c.org", "d.org"}, {"b.org"}, 0.0014, {}, {}},
                   "3 of 4 servers agree within 2 ms: a.org, c.org, d.org\nFalse ticker: b.org",
                   "4 台服务器中有 3 台一致，相差不超过 2 毫秒：a.org, c.org, d.org\n时间有误的服务器：b.org"},
        ReportCase{"AllAgreeExactly",
                   {true, {"a.org", "b.org"}, {}, 0.0, {}, {}},
                   "2 of 2 servers agree within 1 ms: a.org, b.org",
                   "2 台服务器中有 2 台一致，相差不超过 1 毫秒：a.org, b.org"},
        ReportCase{"TwoFalseTickers",
                   {true, {"a", "b", "c", "d", "e"}, {"a", "b"}, 0.0203, {}, {}},
                   "3 of 5 servers agree within 21 ms: c, d, e\nFalse tickers: a, b",
                   "5 台服务器中有 3 台一致，相差不超过 21 毫秒：c, d, e\n时间有误的服务器：a, b"},
        ReportCase{"LanServer", {true, {"192.168.1.2"}, {}, 0, {}, {}}, "One server, not cross-checked: 192.168.1.2",
                   "仅一台服务器，未经比对：192.168.1.2"},
        ReportCase{"NoMajority", {false, {"a", "b", "c"}, {}, 0, {}, {}},
                   "No majority of the 3 servers that answered agree: a, b, c",
                   "应答的 3 台服务器未能多数一致：a, b, c"},
        ReportCase{"NobodyAnswered", {}, "No server answered.", "没有服务器应答。"},
        ReportCase{"AuthenticatedServerOutvotesLiars",
                   {true, {"nts.example", "b", "c"}, {"b", "c"}, 0, {"nts.example"},
                    {{"other.example", NtsFailure::Certificate}}},
                   "1 of 3 servers agree within 1 ms: nts.example\nFalse tickers: b, c\n"
                   "Authenticated (NTS): nts.example\nNTS failed: other.example (certificate)",
                   "3 台服务器中有 1 台一致，相差不超过 1 毫秒：nts.example\n时间有误的服务器：b, c\n"
                   "经NTS认证：nts.example\nNTS失败：other.example（证书不受信任）"}),
    [](const testing::TestParamInfo<ReportCase>& info) { return info.param.name; });

}  // namespace
}  // namespace velunor
