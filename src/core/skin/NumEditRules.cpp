#include "core/skin/NumEditRules.h"

#include <cstdio>

namespace velunor {

namespace {

constexpr char32_t kBackspace = 8;
// The field reads no more than this of its own text; the owners limit it to two characters.
constexpr size_t kReadLimit = 6;

bool isDigit(char32_t ch)
{
    return ch >= U'0' && ch <= U'9';
}

// The leading digits as a number; 0 when there are none.
unsigned leadingNumber(const std::string& text)
{
    unsigned value = 0;
    for (char ch : text) {
        if (!isDigit(char32_t(ch)))
            break;
        value = value * 10 + unsigned(ch - '0');
    }
    return value;
}

}  // namespace

std::string NumEditRules::setup(uint16_t minimum, uint16_t maximum, uint16_t fallback)
{
    minimum_ = minimum;
    maximum_ = maximum;
    fallback_ = fallback;
    value_ = fallback;
    return format(value_);
}

bool NumEditRules::admitsCharacter(char32_t ch)
{
    return isDigit(ch) || ch == kBackspace;
}

std::optional<NumEditOverwrite> NumEditRules::overwriteWhenFull(const std::string& text, int caret,
                                                               bool hasSelection, char32_t ch)
{
    // Backspace keeps its ordinary meaning everywhere: it deletes the character before the caret.
    if (!isDigit(ch) || text.size() < 2 || hasSelection || (caret != 0 && caret != 1))
        return std::nullopt;
    NumEditOverwrite result{text, caret + 1};
    result.text[size_t(caret)] = char(ch);
    return result;
}

void NumEditRules::onSetFocus()
{
    saved_ = value_;
}

NumEditChange NumEditRules::onChange(const std::string& fullText)
{
    const std::string text = fullText.substr(0, kReadLimit);
    const size_t length = text.size();
    const unsigned number = leadingNumber(text);

    NumEditChange change;
    if (number > maximum_ || (number < minimum_ && length > 1) || length > 2) {
        value_ = fallback_;
        change.replacement = format(value_);
        change.notice = NumEditNotice::Filled;
        return change;
    }
    value_ = uint16_t(number);
    // A single digit that no second digit could keep in range is complete already.
    if (length == 1 && 10 * number > maximum_) {
        change.replacement = format(value_);
        change.notice = NumEditNotice::Filled;
        return change;
    }
    change.notice = length == 2 ? NumEditNotice::Filled : NumEditNotice::Changed;
    return change;
}

std::string NumEditRules::onKillFocus(const std::string& text)
{
    if (text.empty())
        value_ = saved_;
    else if (text.size() > 2)
        value_ = fallback_;
    return format(value_);
}

std::string NumEditRules::format(uint16_t value)
{
    char buffer[8];
    std::snprintf(buffer, sizeof buffer, "%02u", unsigned(value));
    return buffer;
}

}  // namespace velunor
