#pragma once
// The application icon for the desktop's hicolor icon theme.
#include <QDir>

namespace skingen {

// Writes <size>x<size>/apps/io.velunor.Velunor.png for each size the menus and task bars ask
// for, and scalable/apps/io.velunor.Velunor.svg, under themeRoot. False when a file cannot be
// written (the reason is printed).
bool WriteDesktopIcons(const QDir& themeRoot);

}  // namespace skingen
