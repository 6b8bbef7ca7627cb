#pragma once
// The two items of every language combo: index 0 English, index 1 Simplified Chinese.
class QComboBox;

namespace velunor {

void addLanguageNames(QComboBox& combo);

}  // namespace velunor
