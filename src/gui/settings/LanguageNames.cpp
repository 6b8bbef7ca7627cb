/*
 * Inserts both names at fixed positions, since LanguagePage translates languages by index.
 */
#include "gui/settings/LanguageNames.h"

#include <QComboBox>

namespace velunor {

void addLanguageNames(QComboBox& combo)
{
    combo.insertItem(0, QStringLiteral("English"));
    combo.insertItem(1, QStringLiteral("简体中文"));
}

}  // namespace velunor
