#include "app/Application.h"
#include "app/TerminalAnswer.h"
#include "platform/DisplayPlatformChoice.h"

#include <QApplication>

#include <cstdio>

int main(int argc, char* argv[])
{
    if (const auto answer = velunor::terminalAnswer(argc, argv)) {
        std::fputs(answer->c_str(), stdout);
        return 0;
    }
    if (const auto platform = velunor::preferredDisplayPlatform(qgetenv("QT_QPA_PLATFORM"), qgetenv("WAYLAND_DISPLAY")))
        qputenv("QT_QPA_PLATFORM", *platform);
    // The signal area alone gets a native window; its siblings stay plain widgets.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velunor"));
    // The desktop entry the window belongs to: its icon and name in task bars and docks.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.velunor.Velunor"));
    return velunor::Application().run();
}
