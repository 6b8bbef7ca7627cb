#pragma once
// Fills a zone combo with the table's texts in one language, or relabels it after a language change.
#include "core/settings/Language.h"
#include "core/zones/ComboItems.h"
#include "platform/SystemZone.h"

namespace velunor {

// language: 1 Chinese, anything else English. selection is read and may be replaced: an unusable
// row is detected from the system, and becomes 0 when nothing matches.
void fillTimeZoneCombo(IComboItems& combo, Language language, int& selection,
                       const ISystemZone& zone = defaultSystemZone());

}  // namespace velunor
