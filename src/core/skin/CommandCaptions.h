#pragma once
// The main window's commands in words, by language, as UTF-8: its buttons' tooltips (the
// command's key follows the word) and its right-click menu.
#include "core/settings/Language.h"

namespace velunor {

enum class MainCommand { Update, Setting, Help, Minimize, Close, About };

const char* commandCaption(MainCommand command, Language language);

}  // namespace velunor
