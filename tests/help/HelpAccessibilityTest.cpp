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
    };
    for (const Language language : {Language::English, Language::Chinese}) {
        const bool chinese = language == Language::Chinese;
        AboutDialog aboutBox(language);
        aboutBox.show();
        EXPECT_TRUE(test::matchesTable(test::accessibleTree(aboutBox), about, chinese));
        HelpPanel panel(language, nullptr);
        panel.show();
        EXPECT_TRUE(test::matchesTable(test::accessibleTree(panel), help, chinese));
    }
}

}  // namespace
}  // namespace velunor
