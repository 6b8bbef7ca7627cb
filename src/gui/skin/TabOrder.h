#pragma once
// The order in which Tab walks a window's controls, given in one list.
#include <vector>

class QWidget;

namespace velunor {

// Tab goes from each control of `controls` to the next (and Shift+Tab back); the last one leads
// on to whatever followed it before. All of them belong to one window.
void chainTabOrder(const std::vector<QWidget*>& controls);

}  // namespace velunor
