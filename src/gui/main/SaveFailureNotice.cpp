/*
 * Builds the title and message for a failed profile save: a fixed lead-in, then a reason that
 * names the file, both in Chinese or both in English.
 */
#include "gui/main/SaveFailureNotice.h"

namespace velunor {

SaveFailureNotice saveFailureNotice(SaveError reason, const std::string& file, Language language)
{
    const bool chinese = language == Language::Chinese;
    // The lead-in ends where the reason starts: ReadOnly with the file "a.ini" reads "Settings
    // cannot be saved: a.ini is read-only."
    SaveFailureNotice notice{chinese ? "保存设置" : "Save settings", chinese ? "设置无法保存：" : "Settings cannot be saved: "};
    // There is no default branch, so a compiler can warn when SaveError gains a value; unhandled,
    // it would leave the bare lead-in.
    switch (reason) {
    case SaveError::ReadOnly:
        notice.message += chinese ? file + " 是只读文件。" : file + " is read-only.";
        break;
    case SaveError::Unreadable:
        notice.message += chinese ? "无法读取 " + file + "。" : file + " cannot be read.";
        break;
    case SaveError::NotRegularFile:
        notice.message += chinese ? file + " 不是普通文件。" : file + " is not a regular file.";
        break;
    case SaveError::NoLocation:
        notice.message += chinese ? "没有可存放 " + file + " 的文件夹。" : "there is no folder to keep " + file + " in.";
        break;
    case SaveError::None:  // not a failure; never told
    case SaveError::WriteFailed:
        notice.message += chinese ? "无法写入 " + file + "（磁盘已满或文件夹不可写）。"
                                  : file + " could not be written (a full disk, or a folder closed to writing).";
        break;
    }
    return notice;
}

}  // namespace velunor
