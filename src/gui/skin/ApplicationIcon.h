#pragma once
// The program's icon in the sizes desktops ask for, drawn from the one application bitmap.
#include <QIcon>

namespace velunor {

QIcon applicationIcon();

}  // namespace velunor
