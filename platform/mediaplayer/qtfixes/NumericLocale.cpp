// The engine reads and writes numbers the C way and refuses to make a core under any other
// numeric locale, while Qt sets the user's locale as the application object is made. Numbers are
// put back right after that, once per run, on the application's thread and before any engine
// thread exists (setlocale is not safe once other threads may read the locale).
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
