#pragma once
// The program's name and version as its windows show them.

namespace velunor {

inline constexpr const char* kProgramName = "Velunor";
inline constexpr const char* kProgramVersionNumber = VELUNOR_VERSION;
inline constexpr const char* kProgramVersion = "V" VELUNOR_VERSION;

}  // namespace velunor
