// The start-up peer: an empty Qt window opened the way the program opens its own (maximized).
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("Bare"));
    window.resize(986, 517);
    window.showMaximized();
    return app.exec();
}
