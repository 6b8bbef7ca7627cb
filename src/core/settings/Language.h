#pragma once
// The two languages of the interface. The profile stores them as 0 and 1.
namespace velunor {

enum class Language { English = 0, Chinese = 1 };

}  // namespace velunor
