// The second start-up peer: the least window with a menu bar, to show what drawing any text costs
// (the font system starts before the first map) apart from the program's own work.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Menu"));
    window.menuBar()->addMenu(QStringLiteral("Меню"));
    window.resize(986, 517);
    window.showMaximized();
    return app.exec();
}
