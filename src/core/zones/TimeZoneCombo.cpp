/*
 * Puts the zone table into a combo so that item index and row number agree, and leaves selection
 * holding a usable row. One loop serves both the first fill and a language change.
 */
#include "core/zones/TimeZoneCombo.h"

#include "core/zones/TimeZoneTable.h"

#include <string>

namespace velunor {

void fillTimeZoneCombo(IComboItems& combo, Language language, int& selection, const ISystemZone& zone)
{
    // A combo that already holds items is relabelled in place, keeping its item count.
    const bool relabel = combo.count() > 0;
    if (!relabel)
        combo.clear();
    const auto table = timeZoneTable();
    for (int row = 0; row < kTimeZoneCount; ++row) {
        const std::string text(language == Language::Chinese ? table[row].displayChinese : table[row].displayEnglish);
        if (relabel) {
            // The new text goes in first and, on the selected row, becomes current, so the old
            // item, now at row + 1, is not the current one when it is removed.
            combo.insertItem(row, text);
            if (row == selection)
                combo.setCurrentIndex(row);
            combo.removeItem(row + 1);
        } else {
            combo.addItem(text);
        }
    }
    if (!isValidZoneRow(selection))
        matchSystemTimeZone(selection, zone);
    if (!isValidZoneRow(selection))
        selection = 0;
    if (!relabel)
        combo.setCurrentIndex(selection);
}

}  // namespace velunor
