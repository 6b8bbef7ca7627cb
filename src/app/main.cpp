#include "app/Application.h"

#include <QApplication>

int main(int argc, char* argv[])
{
    // The signal area alone gets a native window; its siblings stay plain widgets.
    QApplication::setAttribute(Qt::AA_DontCreateNativeWidgetSiblings);
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Velunor"));
    return velunor::Application().run();
}
