/*
 * Puts the program's profile into a known state before a probe starts it: a fresh Setting.ini
 * naming one server, or no such file at all.
 */
#include "support/ProbeProfile.h"

#include <QFile>

namespace velunor::bench {

bool writeProbeProfile(const QString& folder, const char* server)
{
    QFile profile(folder + QStringLiteral("/Setting.ini"));
    // A profile that is already absent counts as success.
    if (!server)
        return !profile.exists() || profile.remove();
    if (!profile.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    profile.write(QStringLiteral("[Velunor]\nbWelcomeScreen=0\nbDefualtServers=0\nstrServers=%1\n"
                                 "nSelNTPServerIndex=0\nnSelTimeZoneIndex=56\n")
                      .arg(QLatin1String(server))
                      .toUtf8());
    return true;
}

}  // namespace velunor::bench
