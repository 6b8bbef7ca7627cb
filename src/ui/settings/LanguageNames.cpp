/*
 * Adds the language names so that their rows equal the stored index: 0 English, 1 Chinese.
 */
#include "ui/settings/LanguageNames.h"

#include <QComboBox>

namespace velunor {

void AddLanguageNames(QComboBox& combo)
{
    combo.insertItem(0, QStringLiteral("English"));
    combo.insertItem(1, QStringLiteral("简体中文"));
}

}  // namespace velunor
