#pragma once
// Messages between the program's windows and threads; the numbers are part of the program's
// behaviour (tests record them), counted from the platform's user base 1024.
#include <cstdint>

namespace velunor {

constexpr uint32_t WM_USER = 1024;
constexpr uint32_t WM_SIGNAL_STARTED = 1124;
constexpr uint32_t WM_SIGNAL_ENDED = 1125;
constexpr uint32_t WM_TK_DATE = 1126;
constexpr uint32_t WM_TK_TIME = 1127;
constexpr uint32_t WM_TK_WEEKDAY = 1128;
constexpr uint32_t WM_TK_OFFSET_STATE = 1132;
constexpr uint32_t WM_ADJUST_HANDS = 1133;
constexpr uint32_t WM_NUMEDIT_CHANGED = 1224;
constexpr uint32_t WM_NUMEDIT_FILLED = 1225;
constexpr uint32_t WM_LANGUAGE_CHOSEN = 5120;

}  // namespace velunor
