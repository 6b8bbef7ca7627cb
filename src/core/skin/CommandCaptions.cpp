/*
 * Finds a main window command's words in a fixed table, in Chinese or otherwise in English.
 */
#include "core/skin/CommandCaptions.h"

namespace velunor {
namespace {

// A different type from the enum Caption in Captions.h; including that header here would make the
// name ambiguous inside commandCaption.
struct Caption {
    MainCommand command;
    const char* english;
    const char* chinese;
};

constexpr Caption kCaptions[] = {
    {MainCommand::Update, "Update", "更新"},
    {MainCommand::Setting, "Setting", "设置"},
    {MainCommand::Help, "Help", "帮助"},
    {MainCommand::Minimize, "Minimize", "最小化"},
    {MainCommand::Close, "Close", "关闭"},
    {MainCommand::About, "&About Velunor...", "关于 Velunor(&A)..."},
};

}  // namespace

const char* commandCaption(MainCommand command, Language language)
{
    for (const Caption& caption : kCaptions) {
        if (caption.command == command)
            return language == Language::Chinese ? caption.chinese : caption.english;
    }
    // A command without a row gives an empty string, never a null pointer.
    return "";
}

}  // namespace velunor
