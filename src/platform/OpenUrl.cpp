#include "platform/OpenUrl.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace velunor {

bool openUrl(const std::string& address)
{
    if (address.empty())
        return true;
    const QUrl url = QUrl::fromUserInput(QString::fromStdString(address));
    if (!url.isValid())
        return false;
    if (QDesktopServices::openUrl(url))
        return true;
    // The full address carries its scheme, so xdg-open can never read it as an option.
    return QProcess::startDetached(QStringLiteral("xdg-open"), {url.toString(QUrl::FullyEncoded)});
}

}  // namespace velunor
