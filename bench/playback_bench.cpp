// Runs the real program with its player area sized 776x459, measures one thing, prints it and quits.
// Usage: kavrel_playback_bench FILE           plays FILE to its end: CPU seconds, dropped frames, peak RSS
//        kavrel_playback_bench --idle          nothing loaded, controller showing: CPU over 30 s
//        kavrel_playback_bench --paused FILE   FILE loaded and paused: CPU over 30 s
//        kavrel_playback_bench --hidden FILE   FILE playing with the window withdrawn for 15 s: CPU and
//                                              playback seconds meanwhile, then ms to the first paint
#include "bench/ProcStatus.h"
#include "bench/ProgramDriver.h"
#include "app/WinMain.h"
#include "platform/com/WideText.h"
#include "platform/mediaplayer/engine/EngineNames.h"
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMainWindow>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace property = mediaplayer::property;

namespace {

const char* file = nullptr;
std::string mode = "play";
bool finished = false;
const QSize playerArea(776, 459);

// User plus system time of the whole process since exec, and of the children it has reaped (the
// renderer probe): the same reading the engine's player takes, which starts none.
double CpuSeconds()
{
    std::ifstream stat("/proc/self/stat");
    std::string line;
    std::getline(stat, line);
    std::istringstream rest(line.substr(line.rfind(')') + 2));
    std::string field;
    long ticks = 0;
    for (int i = 3; i <= 17 && rest >> field; ++i)
        if (i >= 14) // utime, stime, cutime, cstime
            ticks += std::stol(field);
    return double(ticks) / double(sysconf(_SC_CLK_TCK));
}

// Peak resident memory of the process so far, in MB.
double PeakRssMb()
{
    const long kb = StatusKb("VmHWM");
    return kb < 0 ? 0 : kb / 1024.0;
}

std::string Text(IPlayerProbe& probe, const char* name)
{
    return probe.Property(name).value_or("n/a");
}

// Sizes the player area and loads the file, as a user's session would leave it running. The
// engine's counters are then read on a thread of their own: the GUI thread draws the video, and a
// waiting read there would itself hold frames back.
class Driver : public ProgramDriver {
public:
    Driver() : ProgramDriver("playback bench", std::chrono::milliseconds(25))
    {
        FailAfter(std::chrono::seconds(120), "the file did not play to its end within 120 s");
    }

private:
    QElapsedTimer shown_;
    double firstPaintMs_ = -1;
    bool loaded_ = false;
    std::thread watcher_;

    void Step() override
    {
        if (!loaded_)
            SizeThenLoad();
        else if (Probe().EngineReady()) {
            StopTicking();
            if (mode == "play")
                watcher_ = std::thread([this, &probe = Probe(), renderer = Probe().RendererName()] {
                    Watch(probe, renderer);
                });
            else if (mode == "idle")
                MeasureQuiet("idle");
            else
                QTimer::singleShot(2000, this, [this] { mode == "paused" ? Pause() : Hide(); });
        }
    }

    // CPU used over 30 s from 3 s on, with no timer of ours waking meanwhile.
    void MeasureQuiet(const char* what)
    {
        QTimer::singleShot(3000, this, [this, what] {
            const double start = CpuSeconds();
            QTimer::singleShot(30000, this, [this, what, start] {
                std::printf("%s_cpu_percent=%.3f renderer=%s pause=%s path=%s\n", what,
                            (CpuSeconds() - start) / 30.0 * 100.0, Probe().RendererName().c_str(),
                            Text(Probe(), property::kPause).c_str(), Text(Probe(), property::kPath).c_str());
                Finish();
            });
        });
    }

    void Pause()
    {
        // As a user does: the space bar over the video.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, " ");
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, " ");
        QCoreApplication::sendEvent(Probe().InputTarget(), &press);
        QCoreApplication::sendEvent(Probe().InputTarget(), &release);
        MeasureQuiet("paused");
    }

    // The window withdrawn, as a window manager does when it minimizes it.
    void Hide()
    {
        const double played = std::stod(Text(Probe(), property::kPlaybackTime));
        const double cpu = CpuSeconds();
        Form1->Window()->hide();
        QTimer::singleShot(15000, this, [this, played, cpu] {
            const double hiddenCpu = CpuSeconds() - cpu;
            const double hiddenPlayed = std::stod(Text(Probe(), property::kPlaybackTime)) - played;
            Probe().InputTarget()->installEventFilter(this);
            shown_.start();
            Form1->Window()->show();
            QTimer::singleShot(3000, this, [this, hiddenCpu, hiddenPlayed] {
                std::printf("hidden_cpu_s=%.3f hidden_played_s=%.3f first_paint_ms=%.1f frame_drops=%s renderer=%s\n",
                            hiddenCpu, hiddenPlayed, firstPaintMs_, Text(Probe(), property::kFrameDropCount).c_str(),
                            Probe().RendererName().c_str());
                Finish();
            });
        });
    }

    bool eventFilter(QObject*, QEvent* event) override
    {
        const auto type = event->type();
        if (firstPaintMs_ < 0 && (type == QEvent::Paint || type == QEvent::UpdateRequest || type == QEvent::Expose))
            firstPaintMs_ = double(shown_.nsecsElapsed()) / 1e6;
        return false;
    }

    void Finish()
    {
        std::fflush(stdout);
        finished = true;
        QCoreApplication::quit();
    }

    void SizeThenLoad()
    {
        if (!SizePlayerArea(playerArea))
            return;
        if (file)
            testmedia::FormPlayer()->URL = WideFromBytes(file);
        loaded_ = true;
    }

    // On the watcher thread, until the file has played: the player then stops it (Stop keeps the
    // file), or it unloads if it played nothing.
    void Watch(IPlayerProbe& probe, const std::string& renderer)
    {
        std::string drops = "n/a", delayed = "n/a", decoderDrops = "n/a", played = "n/a", ao = "none", vo = "none";
        const auto keep = [&](std::string& value, const char* name) {
            if (auto now = probe.Property(name))
                value = *now;
        };
        // Each read wakes the engine's core, which the engine's own player is not asked to do: read
        // twice a second until the end is near, then often enough to catch the last counts before
        // the file unloads.
        const auto nextRead = [&] {
            const auto left = probe.Property(property::kTimeRemaining);
            return std::chrono::milliseconds(left && std::stod(*left) > 1.0 ? 500 : 25);
        };
        double furthest = 0;
        for (bool started = false;; std::this_thread::sleep_for(nextRead())) {
            if (probe.Property(property::kPath)) {
                started = true;
                // At its end the player stops the file: back at its start, paused.
                const double at = std::stod(probe.Property(property::kPlaybackTime).value_or("0"));
                if (probe.Property(property::kPause) == "yes" && at < furthest)
                    break;
                if (at > furthest) {
                    furthest = at;
                    played = std::to_string(at);
                }
                // The counters vanish while the file unloads; the last value seen is the final one.
                keep(drops, "frame-drop-count");
                keep(delayed, "vo-delayed-frame-count");
                keep(decoderDrops, "decoder-frame-drop-count");
                keep(ao, "current-ao");
                keep(vo, "current-vo");
            } else if (started && probe.Property(property::kIdleActive) == "yes") {
                break;
            }
        }
        std::printf("cpu_s=%.3f frame_drops=%s vo_delayed=%s decoder_drops=%s rss_mb=%.1f ao=%s vo=%s renderer=%s "
                    "played_s=%s osc=%s\n",
                    CpuSeconds(), drops.c_str(), delayed.c_str(), decoderDrops.c_str(), PeakRssMb(), ao.c_str(),
                    vo.c_str(), renderer.c_str(), played.c_str(), Text(probe, property::kScriptOptions).c_str());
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
    new Driver; // goes with the application object
}
Q_COREAPP_STARTUP_FUNCTION(StartDriver)

} // namespace

int main(int argc, char** argv)
{
    const std::string first = argc > 1 ? argv[1] : "";
    if (argc == 2 && first == "--idle") {
        mode = "idle";
    } else if (argc == 3 && (first == "--paused" || first == "--hidden")) {
        mode = first.substr(2);
        file = argv[2];
    } else if (argc == 2 && first.rfind("--", 0) != 0) {
        file = argv[1];
    } else {
        std::fprintf(stderr, "usage: %s FILE | --idle | --paused FILE | --hidden FILE\n", argv[0]);
        return 2;
    }
    RunProgram(SW_SHOWNORMAL);
    return finished ? 0 : 1;
}
