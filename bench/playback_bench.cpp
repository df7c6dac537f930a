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
#include <cstdio>
#include <fstream>
#include <sstream>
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

// Polls from the program's own event loop, as a user's session would leave it running.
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
    bool loaded_ = false, started_ = false;
    std::string drops_ = "n/a", delayed_ = "n/a", decoderDrops_ = "n/a", played_ = "n/a", ao_ = "none", vo_ = "none";

    void Keep(std::string& value, const char* name)
    {
        if (auto now = probe_->Property(name))
            value = *now;
    }

    void Step()
    {
        if (!Form1 || !Form1->Window()->isVisible())
            return;
        if (!loaded_)
            SizeThenLoad();
        else
            Watch();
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

    void Watch()
    {
        IPlayerProbe& probe = *probe_.get();
        if (probe.Property("path")) {
            started_ = true;
            // The counters vanish while the file unloads; the last value seen is the final one.
            Keep(drops_, "frame-drop-count");
            Keep(delayed_, "vo-delayed-frame-count");
            Keep(decoderDrops_, "decoder-frame-drop-count");
            Keep(played_, "playback-time");
            Keep(ao_, "current-ao");
            Keep(vo_, "current-vo");
            return;
        }
        if (!started_ || probe.Property("idle-active") != "yes")
            return;
        const double cpu = CpuSeconds();
        std::printf("cpu_s=%.3f frame_drops=%s vo_delayed=%s decoder_drops=%s ao=%s vo=%s renderer=%s "
                    "played_s=%s osc=%s\n",
                    cpu, drops_.c_str(), delayed_.c_str(), decoderDrops_.c_str(), ao_.c_str(), vo_.c_str(),
                    probe.RendererName().c_str(), played_.c_str(),
                    Text(probe, "script-opts").c_str());
        std::fflush(stdout);
        finished = true;
        tick_.stop();
        QCoreApplication::quit();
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
