#include "core/zones/TimeZoneCombo.h"

#include "core/zones/TimeZoneTable.h"

#include <string>

namespace velunor {

void fillTimeZoneCombo(IComboItems& combo, Language language, int& selection, const ISystemZone& zone)
{
    // A combo that already holds items is relabelled in place, keeping its item count.
    const bool relabel = combo.getCount() > 0;
    if (!relabel)
        combo.resetContent();
    const auto table = timeZoneTable();
    for (int row = 0; row < kTimeZoneCount; ++row) {
        const std::string text(language == Language::Chinese ? table[row].displayChinese : table[row].displayEnglish);
        if (relabel) {
            combo.insertString(row, text);
            if (row == selection)
                combo.setCurSel(row);
            combo.deleteString(row + 1);
        } else {
            combo.addString(text);
        }
    }
    if (!isValidZoneRow(selection))
        matchSystemTimeZone(selection, zone);
    if (!isValidZoneRow(selection))
        selection = 0;
    if (!relabel)
        combo.setCurSel(selection);
}

}  // namespace velunor
