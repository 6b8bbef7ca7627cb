/*
 * Collects the artwork of every window into one list, ordered by resource id whatever the order of
 * the calls.
 */
#include "Catalogue.h"

#include <algorithm>

namespace skingen {

Catalogue FullCatalogue()
{
    Catalogue catalogue;
    AddMainWindowArt(catalogue);
    AddMainButtonArt(catalogue);
    AddProgressArt(catalogue);
    AddSignalPanelArt(catalogue);
    AddClockDialArt(catalogue);
    AddPromptArt(catalogue);
    AddSettingsDialogArt(catalogue);
    AddSettingsPageArt(catalogue);
    AddFormControlArt(catalogue);
    AddWelcomeArt(catalogue);
    AddHelpArt(catalogue);
    AddIconArt(catalogue);
    // The sort is not stable, so ids must be unique for the order to be repeatable.
    std::sort(catalogue.begin(), catalogue.end(),
              [](const Artwork& a, const Artwork& b) { return a.id < b.id; });
    return catalogue;
}

}  // namespace skingen
