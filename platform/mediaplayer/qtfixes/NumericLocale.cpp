// The engine reads and writes numbers the C way and refuses to make a core under any other
// numeric locale, while Qt (6.4.2 here) sets the user's locale as the application object is made
// (setlocale(LC_ALL, "") on Unix: Qt's documented behaviour, not a fault; no upstream report
// found). Numbers are put back right after that, once per run, on the application's thread and
// before any engine thread exists (setlocale is not safe once other threads may read the locale).
#include <QCoreApplication>
#include <clocale>

namespace mediaplayer {
namespace {

void UseCNumbers()
{
    std::setlocale(LC_NUMERIC, "C");
}

Q_COREAPP_STARTUP_FUNCTION(UseCNumbers)

} // namespace
} // namespace mediaplayer
