// A long session in the real program: CYCLES times, the file is opened through the Open command and
// its dialog, played until its clock moves, and closed with Close. Every 100 cycles and after the last,
// a second after the engine went idle (and before the first cycle), it prints
// "cycle=N rss_kb=R anon_kb=A file_kb=F heap_used_kb=U heap_free_kb=H fds=D"; then it quits.
// Usage: kavrel_long_session FILE [CYCLES]
#include "ProcStatus.h"
#include "app/WinMain.h"
#include "platform/mediaplayer/control/PlayerProbe.h"
#include "platform/vcl/Forms.h"
#include "ui/Unit1.h"
#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <string>

namespace {

const char* file = nullptr;
int cycles = 1000;
bool finished = false;

long OpenFds()
{
    long n = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd"))
        ++n;
    return n - 1; // the iterator's own
}

void Fail(const char* why)
{
    std::fprintf(stderr, "long session: %s\n", why);
    std::_Exit(1);
}

// Steps through the cycles from the program's own event loop, as a user's session would.
class Driver : public QObject {
public:
    explicit Driver(QObject* parent) : QObject(parent)
    {
        connect(&tick_, &QTimer::timeout, this, [this] { Step(); });
        tick_.start(tickMs);
    }

private:
    static constexpr int tickMs = 5;
    enum class Stage { Starting, Opening, Playing, Closing, Resting } stage_ = Stage::Starting;
    QTimer tick_;
    ComPtr<IPlayerProbe> probe_;
    int cycle_ = 0;
    int waited_ = 0;

    void Step()
    {
        if (!Form1 || !Form1->Window()->isVisible())
            return;
        if (++waited_ * tickMs > 20000)
            Fail("a cycle took more than 20 s");
        switch (stage_) {
        case Stage::Starting:
            if (!probe_ && FAILED(Form1->wmp1->QueryControl(probe_)))
                Fail("the player has no probe");
            if (probe_->EngineReady()) {
                Report();
                Next(Stage::Opening);
            }
            break;
        case Stage::Opening:
            Next(Stage::Playing);
            QTimer::singleShot(0, this, [this] { AnswerDialog(); });
            Form1->N2->Action()->trigger(); // returns once the dialog is answered
            break;
        case Stage::Playing:
            if (probe_->Property("path") == file) {
                const auto time = probe_->Property("playback-time");
                if (time && std::atof(time->c_str()) > 0.0) {
                    Form1->N7->Action()->trigger();
                    Next(Stage::Closing);
                }
            }
            break;
        case Stage::Closing:
            if (probe_->Property("idle-active") == "yes" && !probe_->Property("path"))
                Next(++cycle_ % 100 == 0 || cycle_ == cycles ? Stage::Resting : Stage::Opening);
            break;
        case Stage::Resting:
            // Gone idle, the engine's threads are still letting go of the file for a moment: memory
            // read at once wandered by 2 MB from one sample to the next.
            if (waited_ * tickMs < 1000)
                break;
            Report();
            if (cycle_ == cycles) {
                tick_.stop();
                finished = true;
                Form1->Window()->close();
                return;
            }
            Next(Stage::Opening);
            break;
        }
    }

    void Next(Stage stage)
    {
        stage_ = stage;
        waited_ = 0;
    }

    // Types the whole path into the dialog's name field and presses Open, once Open takes it.
    void AnswerDialog()
    {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) {
            QTimer::singleShot(5, this, [this] { AnswerDialog(); });
            return;
        }
        dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromLocal8Bit(file));
        QPushButton* open = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
        if (!open->isEnabled()) {
            QTimer::singleShot(5, this, [this] { AnswerDialog(); });
            return;
        }
        open->click();
    }

    void Report()
    {
        // Anonymous memory apart from pages of mapped files (libraries' code, fonts), which a
        // session's new paths page in without allocating anything; and of the allocator's memory,
        // what is in use apart from what it holds free, to tell live growth from pages it keeps.
        const struct mallinfo2 heap = mallinfo2();
        std::printf("cycle=%d rss_kb=%ld anon_kb=%ld file_kb=%ld heap_used_kb=%zu heap_free_kb=%zu fds=%ld\n",
                    cycle_, StatusKb("VmRSS"), StatusKb("RssAnon"), StatusKb("RssFile"),
                    (heap.uordblks + heap.hblkhd) / 1024, heap.fordblks / 1024, OpenFds());
        std::fflush(stdout);
    }
};

void StartDriver()
{
    new Driver(QCoreApplication::instance());
}
Q_COREAPP_STARTUP_FUNCTION(StartDriver)

} // namespace

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: %s FILE [CYCLES]\n", argv[0]);
        return 2;
    }
    file = argv[1];
    if (argc == 3)
        cycles = std::atoi(argv[2]);
    RunProgram(SW_SHOWNORMAL);
    return finished ? 0 : 1;
}
