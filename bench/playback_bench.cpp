// Runs the real program, plays one file to its end in its player area sized 776x459, then prints the
// process's CPU seconds and the engine's dropped-frame counts, and quits.
// Usage: kavrel_playback_bench FILE
#include "app/WinMain.h"
#include "platform/com/WideText.h"
#include "platform/mediaplayer/PlayerProbe.h"
#include "platform/vcl/Forms.h"
#include "ui/Unit1.h"
#include <QCoreApplication>
#include <QTimer>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

const char* file = nullptr;
bool finished = false;
const QSize playerArea(776, 459);

// User plus system time of the whole process since exec, the same reading the engine's player takes.
double CpuSeconds()
{
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    long utime = 0, stime = 0;
    for (int i = 3; i <= 15 && rest >> field; ++i) {
        if (i == 14)
            utime = std::stol(field);
        else if (i == 15)
            stime = std::stol(field);
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

std::string Text(IPlayerProbe& probe, const char* name)
{
    return probe.Property(name).value_or("n/a");
}

void Fail(const char* why)
{
    std::fprintf(stderr, "playback bench: %s\n", why);
    std::fflush(stderr);
    std::_Exit(1);
}

// Sizes the player area and loads the file from the program's own event loop, as a user's session
// would leave it running. The engine's counters are then read on a thread of their own: the GUI
// thread draws the video, and a waiting read there would itself hold frames back.
class Driver : public QObject {
public:
    explicit Driver(QObject* parent) : QObject(parent)
    {
        connect(&tick_, &QTimer::timeout, this, [this] { Step(); });
        tick_.start(25);
        QTimer::singleShot(120000, this, [] { Fail("the file did not play to its end within 120 s"); });
    }

private:
    QTimer tick_;
    ComPtr<IPlayerProbe> probe_;
    int sizingTicks_ = 0;
    bool loaded_ = false;
    std::thread watcher_;

    void Step()
    {
        if (!Form1 || !Form1->Window()->isVisible())
            return;
        if (!loaded_)
            SizeThenLoad();
        else if (probe_->EngineReady()) {
            tick_.stop();
            watcher_ = std::thread([this, renderer = probe_->RendererName()] { Watch(renderer); });
        }
    }

    void SizeThenLoad()
    {
        QMainWindow* window = Form1->Window();
        if (sizingTicks_++ == 0)
            window->showNormal();
        const QSize area = Form1->wmp1->Widget()->size();
        if (area != playerArea) {
            if (sizingTicks_ > 200)
                Fail("the player area cannot be sized to 776x459");
            window->resize(window->size() + playerArea - area);
            return;
        }
        if (FAILED(Form1->wmp1->QueryControl(probe_)))
            Fail("the player has no probe");
        Form1->wmp1->URL = WideFromBytes(file);
        loaded_ = true;
    }

    // On the watcher thread, until the file has played and unloaded.
    void Watch(const std::string& renderer)
    {
        IPlayerProbe& probe = *probe_.get();
        std::string drops = "n/a", delayed = "n/a", decoderDrops = "n/a", played = "n/a", ao = "none", vo = "none";
        const auto keep = [&](std::string& value, const char* name) {
            if (auto now = probe.Property(name))
                value = *now;
        };
        for (bool started = false;; std::this_thread::sleep_for(std::chrono::milliseconds(25))) {
            if (probe.Property("path")) {
                started = true;
                // The counters vanish while the file unloads; the last value seen is the final one.
                keep(drops, "frame-drop-count");
                keep(delayed, "vo-delayed-frame-count");
                keep(decoderDrops, "decoder-frame-drop-count");
                keep(played, "playback-time");
                keep(ao, "current-ao");
                keep(vo, "current-vo");
            } else if (started && probe.Property("idle-active") == "yes") {
                break;
            }
        }
        std::printf("cpu_s=%.3f frame_drops=%s vo_delayed=%s decoder_drops=%s ao=%s vo=%s renderer=%s "
                    "played_s=%s osc=%s\n",
                    CpuSeconds(), drops.c_str(), delayed.c_str(), decoderDrops.c_str(), ao.c_str(), vo.c_str(),
                    renderer.c_str(), played.c_str(), Text(probe, "script-opts").c_str());
        std::fflush(stdout);
        QMetaObject::invokeMethod(this, [this] {
            watcher_.join();
            finished = true;
            QCoreApplication::quit();
        }, Qt::QueuedConnection);
    }
};

// Runs once the program has made its application object, before its window exists.
void StartDriver()
{
    new Driver(QCoreApplication::instance()); // goes with the application object
}
Q_COREAPP_STARTUP_FUNCTION(StartDriver)

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
        return 2;
    }
    file = argv[1];
    RunProgram(SW_SHOWNORMAL);
    return finished ? 0 : 1;
}
