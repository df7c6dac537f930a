// A long session in the real program: CYCLES times, the file is opened through the Open command and
// its dialog, played until its clock moves, and closed with Close. Every 100 cycles and after the last,
// at rest (a second after the player has given freed pages back; and before the first cycle), it prints
// "cycle=N rss_kb=R anon_kb=A file_kb=F heap_used_kb=U heap_free_kb=H fds=D"; then it quits.
// Usage: kavrel_long_session FILE [CYCLES]
#include "bench/ProcStatus.h"
#include "bench/ProgramDriver.h"
#include "app/WinMain.h"
#include "platform/mediaplayer/engine/EngineNames.h"
#include "platform/mediaplayer/memory/HeapTrim.h"
#include "tests/support/ModalWatcher.h"
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <malloc.h>
#include <string>

namespace property = mediaplayer::property;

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

// Types the whole path into the Open dialog's name field and presses Open; not done while the
// dialog is not there yet or its Open does not take the name yet.
bool AnswerDialog(QWidget* modal)
{
    auto* dialog = qobject_cast<QFileDialog*>(modal);
    if (!dialog)
        return false;
    dialog->findChild<QLineEdit*>("fileNameEdit")->setText(QString::fromLocal8Bit(file));
    QPushButton* open = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open);
    if (!open->isEnabled())
        return false;
    open->click();
    return true;
}

// Steps through the cycles.
class Driver : public ProgramDriver {
public:
    Driver() : ProgramDriver("long session", std::chrono::milliseconds(tickMs)) {}

private:
    static constexpr int tickMs = 5;
    enum class Stage { Starting, Opening, Playing, Closing, Resting } stage_ = Stage::Starting;
    int cycle_ = 0;
    int waited_ = 0;

    void Step() override
    {
        if (++waited_ * tickMs > 20000)
            Fail("a cycle took more than 20 s");
        switch (stage_) {
        case Stage::Starting:
            if (Probe().EngineReady()) {
                Report();
                Next(Stage::Opening);
            }
            break;
        case Stage::Opening: {
            Next(Stage::Playing);
            ModalWatcher dialog(AnswerDialog, std::chrono::milliseconds(tickMs));
            testmedia::ChooseOpen(); // returns once the dialog is answered
            break;
        }
        case Stage::Playing:
            if (Probe().Property(property::kPath) == file) {
                const auto time = Probe().Property(property::kPlaybackTime);
                if (time && std::atof(time->c_str()) > 0.0) {
                    testmedia::ChooseClose();
                    Next(Stage::Closing);
                }
            }
            break;
        case Stage::Closing:
            if (Probe().Property(property::kIdleActive) == "yes" && !Probe().Property(property::kPath))
                Next(++cycle_ % 100 == 0 || cycle_ == cycles ? Stage::Resting : Stage::Opening);
            break;
        case Stage::Resting:
            // Memory as the player keeps it at rest: after it has given freed pages back, and a
            // second on, as the engine's threads may still be letting go of the file (memory read
            // at once wandered by 2 MB from one sample to the next).
            if (std::chrono::milliseconds(waited_ * tickMs) < mediaplayer::HeapTrim::kRest + std::chrono::seconds(1))
                break;
            Report();
            if (cycle_ == cycles) {
                StopTicking();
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
    new Driver; // goes with the application object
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
