#pragma once
// The maker's web address, shown and opened by the help panel's link: host and domain, no scheme.
// The one place to change it.

namespace velunor {

inline constexpr const char* kMakerWebAddress = "www.orvel.example";

}  // namespace velunor
