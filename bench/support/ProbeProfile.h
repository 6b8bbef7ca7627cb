#pragma once
// The profile a probe gives a portable copy of the program: no welcome dialog, one NTP server.
#include <QString>

namespace velunor::bench {

// Writes FOLDER/Setting.ini asking only `server`; with no server, removes it (a first start).
bool writeProbeProfile(const QString& folder, const char* server);

}  // namespace velunor::bench
