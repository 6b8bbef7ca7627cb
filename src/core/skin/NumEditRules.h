#pragma once
// The rules of the two-digit numeric field (hours, minutes, seconds): digits only, overwrite in
// place when full, completion of a single digit that cannot take a second one, fallback for
// invalid input, and the value restored when the field is left empty.
#include <cstdint>
#include <optional>
#include <string>

namespace velunor {

// What the field tells its parent after an accepted change.
enum class NumEditNotice { Changed, Filled };

struct NumEditChange {
    std::optional<std::string> replacement;  // text the field shows instead of what was typed
    NumEditNotice notice = NumEditNotice::Changed;
};

struct NumEditOverwrite {
    std::string text;
    int caret = 0;  // where the caret goes after the typed character
};

class NumEditRules {
public:
    // Stores the limits; the value becomes the fallback. Returns the text to show.
    std::string setup(uint16_t minimum, uint16_t maximum, uint16_t fallback);

    // Characters that may reach the field: "0" to "9" and backspace.
    static bool admitsCharacter(char32_t ch);
    // A digit typed into a full field with the caret at 0 or 1 and no selection replaces the
    // character at the caret; nullopt means ordinary insertion (or, for backspace, deletion).
    static std::optional<NumEditOverwrite> overwriteWhenFull(const std::string& text, int caret,
                                                             bool hasSelection, char32_t ch);

    // Entering the field: remembers the value; the field is emptied.
    void onSetFocus();
    NumEditChange onChange(const std::string& text);
    // Leaving the field: returns the text to show.
    std::string onKillFocus(const std::string& text);

    uint16_t value() const { return value_; }
    uint16_t minimum() const { return minimum_; }
    uint16_t maximum() const { return maximum_; }
    uint16_t savedValue() const { return saved_; }
    static std::string format(uint16_t value);

private:
    uint16_t saved_ = 0;
    uint16_t maximum_ = 12;
    uint16_t minimum_ = 1;
    uint16_t fallback_ = 12;
    uint16_t value_ = 0;
};

}  // namespace velunor
