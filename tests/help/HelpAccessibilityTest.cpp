// The About box and the help panel as assistive technology reads them, in both languages: the
// window named by its title, its buttons by their captions, the About box's words readable.
#include "core/settings/ProgramVersion.h"
#include "gui/help/AboutDialog.h"
#include "gui/help/HelpPanel.h"
#include "support/AccessibleTree.h"

#include <gtest/gtest.h>

namespace velunor {
namespace {

using test::ExpectedControl;
using Role = QAccessible::Role;

TEST(HelpAccessibility, AboutBoxAndHelpPanelMatchTheirTablesInBothLanguages)
{
    const std::string nameAndVersion = std::string(kProgramName) + " " + kProgramVersion;
    const std::vector<ExpectedControl> about{
        {"aboutBox", Role::Dialog, "About Velunor", "关于 Velunor", false}, {"aboutOkButton", Role::Button, "OK", "确定", true},
        {"nameAndVersion", Role::StaticText, nameAndVersion, nameAndVersion, false},
    };
    const std::vector<ExpectedControl> help{
        {"helpPanel", Role::Dialog, "Help", "帮助", false}, {"helpCloseButton", Role::Button, "Close", "关闭", true},
        {"helpStep1", Role::StaticText, "Step 1: Set the watch to calibration mode.", "第一步：将手表设置为校准模式。", false},
        {"helpStep2", Role::StaticText, "Step 2: Hold the watch in front of the flashing area of the screen.",
         "第二步：将手表对准屏幕上闪烁的区域。", false},
        {"helpStep3", Role::StaticText, "Step 3: After the beep, the watch is calibrated.",
         "第三步：听到提示音后，手表即校准完成。", false},
        {"helpAdvice", Role::StaticText, "For best precision, calibrate the watch three to four times a year.",
         "为获得最佳精度，建议每年校准手表三到四次。", false},
    };
    for (const Language language : {Language::English, Language::Chinese}) {
        const bool chinese = language == Language::Chinese;
        AboutDialog aboutBox(language);
        aboutBox.show();
        EXPECT_TRUE(test::matchesTable(test::accessibleTree(aboutBox), about, chinese));
        HelpPanel panel(language, nullptr);
        panel.show();
        EXPECT_TRUE(test::matchesTable(test::accessibleTree(panel), help, chinese));
        // Switched to the other language, the steps read in it too.
        panel.applyLanguage(chinese ? Language::English : Language::Chinese);
        EXPECT_TRUE(test::matchesTable(test::accessibleTree(panel), help, !chinese));
    }
}

}  // namespace
}  // namespace velunor
