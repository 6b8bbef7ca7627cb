#pragma once
// The program's name and version as its windows show them.

namespace velunor {

inline constexpr const char* kProgramName = "Velunor";
inline constexpr const char* kProgramVersion = "V5.01";

}  // namespace velunor
