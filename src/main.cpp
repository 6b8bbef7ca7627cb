/*
 * Shows an empty 650 by 630 window and runs the event loop.
 */
#include <QApplication>
#include <QWidget>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("ORVEL"));
    window.resize(650, 630);
    window.show();
    return app.exec();
}
