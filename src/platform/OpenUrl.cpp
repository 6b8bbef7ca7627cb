#include "platform/OpenUrl.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace velunor {

bool OpenUrl(const std::string& address)
{
    const QString text = QString::fromStdString(address);
    const QUrl url = QUrl::fromUserInput(text);
    if (url.isValid() && QDesktopServices::openUrl(url))
        return true;
    return QProcess::startDetached(QStringLiteral("xdg-open"), {text});
}

}  // namespace velunor
