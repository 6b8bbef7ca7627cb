/*
 * Turns a caption identifier and a language into display text. A constant table pairs each caption
 * with its English and Chinese words, and captionText walks it from the top, decoding the chosen
 * column into a QString. Nothing here changes at run time, so calls need no particular order and
 * share only read-only data.
 */
#include "core/skin/Captions.h"

#include <array>

namespace velunor {
namespace {

// One table row. The pointers refer to string literals, which live as long as the program, so a
// row owns nothing and needs no cleanup.
struct CaptionTexts {
    Caption caption;
    const char* english;
    const char* chinese;
};

// The pictures' own words, as the skin draws them.
constexpr std::array kCaptions{
    CaptionTexts{Caption::Calibrate, "Calibrate", "校时"},
    CaptionTexts{Caption::Update, "Update", "更新"},
    CaptionTexts{Caption::Setting, "Setting", "设置"},
    CaptionTexts{Caption::Help, "Help", "帮助"},
    CaptionTexts{Caption::Minimize, "Minimize", "最小化"},
    CaptionTexts{Caption::Close, "Close", "关闭"},
    CaptionTexts{Caption::UpdateProgress, "Update progress", "更新进度"},
    CaptionTexts{Caption::Clock, "Clock", "时钟"},
    CaptionTexts{Caption::CalibrationZone, "Calibration Zone", "校时区域"},
    CaptionTexts{Caption::InternetTime, "Internet Time", "网络时间"},
    CaptionTexts{Caption::ComputerTime, "Computer Time", "本机时间"},
    CaptionTexts{Caption::NoTime, "No Time", "暂无时间"},
    CaptionTexts{Caption::Ok, "OK", "确定"},
    CaptionTexts{Caption::Cancel, "Cancel", "取消"},
    CaptionTexts{Caption::Restore, "Restore", "恢复默认"},
    CaptionTexts{Caption::TimeZone, "Timezone", "时区"},
    CaptionTexts{Caption::NtpServer, "NTP Server", "NTP服务器"},
    CaptionTexts{Caption::Language, "Language", "语言"},
    CaptionTexts{Caption::AdjustHands, "Adjust Hands", "矫正指针"},
    CaptionTexts{Caption::DaylightSaving, "DST", "夏令时"},
    CaptionTexts{Caption::WatchTime, "Watch Time", "手表时间"},
    CaptionTexts{Caption::Hours, "Hours", "时"},
    CaptionTexts{Caption::Minutes, "Minutes", "分"},
    CaptionTexts{Caption::Seconds, "Seconds", "秒"},
    CaptionTexts{Caption::Add, "Add", "添加"},
    CaptionTexts{Caption::Edit, "Edit", "编辑"},
    CaptionTexts{Caption::Delete, "Delete", "删除"},
    CaptionTexts{Caption::DoNotShowAgain, "Do not show this window again", "下次不再显示此窗口"},
    CaptionTexts{Caption::WelcomeScreen, "Welcome Screen", "欢迎窗口"},
    CaptionTexts{Caption::Prompt, "Prompt", "警示"},
    CaptionTexts{Caption::PromptQuestion, "Fail to connect to server. Do you want to calibrate with computer's time?",
                 "无法连接服务器，是否用本机时间校时?"},
    CaptionTexts{Caption::About, "About Velunor", "关于 Velunor"},
    CaptionTexts{Caption::AboutMenu, "&About Velunor...", "关于 Velunor(&A)..."},
    CaptionTexts{Caption::HelpStep1, "Step 1: Set the watch to calibration mode.", "第一步：将手表设置为校准模式。"},
    CaptionTexts{Caption::HelpStep2, "Step 2: Hold the watch in front of the flashing area of the screen.",
                 "第二步：将手表对准屏幕上闪烁的区域。"},
    CaptionTexts{Caption::HelpStep3, "Step 3: After the beep, the watch is calibrated.",
                 "第三步：听到提示音后，手表即校准完成。"},
    CaptionTexts{Caption::HelpAdvice, "For best precision, calibrate the watch three to four times a year.",
                 "为获得最佳精度，建议每年校准手表三到四次。"},
};

}  // namespace

// Chinese is the only language tested for, so any other value gets the English words. The returned
// string holds its own decoded copy and does not depend on the table.
QString captionText(Caption caption, Language language)
{
    // Rows are matched by their caption, not by position, so the table's order need not follow the
    // enum's. For example, Caption::Ok passes over twelve rows, matches the thirteenth and gives
    // "OK" or "确定".
    for (const CaptionTexts& texts : kCaptions) {
        if (texts.caption == caption)
            return QString::fromUtf8(language == Language::Chinese ? texts.chinese : texts.english);
    }
    // Reached only by a caption without a row: the compiler does not demand one, so a new
    // enumerator yields an empty string until its row is added.
    return {};
}

}  // namespace velunor
