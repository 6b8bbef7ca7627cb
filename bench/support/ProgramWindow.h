#pragma once
// The real program's main window as a probe reaches it from outside, through xdotool: found by
// its title, focused, and given a key (Enter calibrates, Alt+Enter sends the PC's own time).
#include <QPoint>
#include <QString>
#include <QStringList>

#include <optional>

namespace velunor::bench {

// The signal panel's middle within the main window.
inline const QPoint kPanelCentre(32 + 124, 154 + 180);

// What xdotool printed; none when it failed.
std::optional<QString> xdotool(const QStringList& arguments);

// Focuses the main window, presses the key (in xdotool's words: "Return", "alt+Return"), and
// returns the screen point at the middle of the signal panel (none when the window was not found).
std::optional<QPoint> pressKey(const QString& key);

}  // namespace velunor::bench
