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
    // Repaints reach an X server through its socket: with shared memory Qt waits for a round trip
    // before it repaints a place it has shown, which would wake its event reader every second.
    if (!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    // The signal area alone gets a native window; its siblings stay plain widgets.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velunor"));
    // The desktop entry the window belongs to: its icon and name in task bars and docks.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.velunor.Velunor"));
    return velunor::Application().run();
}
