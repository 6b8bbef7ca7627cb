/*
 * Fills the combo with one item per zone row in the chosen language, or swaps the texts of a
 * filled one, and ends with a valid selection.
 */
#include "app/TimeZoneCombo.h"

#include "app/TimeZoneTable.h"

#include <string>

namespace velunor {

void FillTimeZoneCombo(IComboItems& combo, int language, int& selection, const ISystemZone& zone)
{
    // A combo that already holds items is relabelled in place, keeping its item count.
    const bool relabel = combo.GetCount() > 0;
    if (!relabel)
        combo.ResetContent();
    const auto table = TimeZoneTable();
    for (int row = 0; row < kTimeZoneCount; ++row) {
        const std::string text(language == 1 ? table[row].szDisplayCn : table[row].szDisplayEn);
        if (relabel) {
            // Inserting pushes the old item to row + 1, where it is deleted, so a relabelled list
            // is never empty.
            combo.InsertString(row, text);
            if (row == selection)
                combo.SetCurSel(row);
            combo.DeleteString(row + 1);
        } else {
            combo.AddString(text);
        }
    }
    if (!IsValidZoneRow(selection))
        MatchSystemTimeZone(selection, zone);
    if (!IsValidZoneRow(selection))
        selection = 0;
    if (!relabel)
        combo.SetCurSel(selection);
}

}  // namespace velunor
