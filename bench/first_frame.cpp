// The real program, left running idle for bench/first-frame, which opens files through its Open
// dialog. Its player area is sized 776x459 and its window put at the top left of the screen. Reads
// commands on stdin, one a line, and answers on stdout:
//   (once the engine is ready)  "area X Y W H"    the player area on the screen
//   "open PATH"   the Open command: its dialog up, PATH in its name field, which has the keyboard;
//                 answers "dialog" and leaves the Return to the bench
//   "close"       the Close command; answers "closed" once the engine is idle again
// Ends when stdin does. Where KAVREL_OPEN_TIMES asks for the open's times, Return reaching the
// dialog and the dialog hidden are marked with the program's own steps (base/OpenTimes.h).
// Usage: kavrel_first_frame
#include "bench/ProgramDriver.h"
#include "app/WinMain.h"
#include "platform/mediaplayer/base/OpenTimes.h"
#include "platform/mediaplayer/engine/EngineNames.h"
#include "tests/support/MainWindowSteps.h"
#include "tests/support/ModalWatcher.h"
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QSocketNotifier>
#include <cstdio>
#include <memory>
#include <unistd.h>

namespace {

const QSize playerArea(776, 459);

void Answer(const char* line)
{
    std::puts(line);
    std::fflush(stdout);
}

class Driver : public ProgramDriver {
public:
    Driver() : ProgramDriver("first frame", std::chrono::milliseconds(5)) {}

private:
    enum class Stage { Sizing, Starting, Serving } stage_ = Stage::Sizing;
    std::unique_ptr<QSocketNotifier> input_;
    QByteArray pending_;
    bool closing_ = false;
    bool returnMarked_ = false;

    void Step() override
    {
        switch (stage_) {
        case Stage::Sizing:
            Form1->Window()->move(0, 0);
            if (SizePlayerArea(playerArea))
                stage_ = Stage::Starting;
            break;
        case Stage::Starting: {
            if (!Probe().EngineReady())
                break;
            stage_ = Stage::Serving;
            const QRect area = PlayerArea();
            std::printf("area %d %d %d %d\n", area.x(), area.y(), area.width(), area.height());
            std::fflush(stdout);
            input_ = std::make_unique<QSocketNotifier>(STDIN_FILENO, QSocketNotifier::Read);
            connect(input_.get(), &QSocketNotifier::activated, this, [this] { Read(); });
            qApp->installEventFilter(this);
            break;
        }
        case Stage::Serving:
            if (closing_ && Probe().Property(mediaplayer::property::kIdleActive) == "yes" && !Probe().Property(mediaplayer::property::kPath)) {
                closing_ = false;
                Answer("closed");
            }
            break;
        }
    }

    static QRect PlayerArea()
    {
        QWidget* area = testmedia::FormPlayer()->Widget();
        const qreal ratio = area->devicePixelRatioF();
        return QRect(area->mapToGlobal(QPoint(0, 0)) * ratio, area->size() * ratio);
    }

    void Read()
    {
        char buffer[4096];
        const ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) { // the bench is done
            input_->setEnabled(false);
            Form1->Window()->close();
            return;
        }
        pending_.append(buffer, n);
        for (qsizetype end; (end = pending_.indexOf('\n')) >= 0; pending_.remove(0, end + 1)) {
            const QByteArray line = pending_.left(end);
            // Out of this handler: the dialog's loop runs inside the Open command.
            QTimer::singleShot(0, this, [this, line] { Run(line); });
        }
    }

    void Run(const QByteArray& line)
    {
        if (line.startsWith("open ")) {
            const QString path = QString::fromLocal8Bit(line.mid(5));
            returnMarked_ = false;
            ModalWatcher dialog([this, path](QWidget* modal) { return Offer(modal, path); },
                                std::chrono::milliseconds(5));
            testmedia::ChooseOpen(); // returns once the dialog is answered
        } else if (line == "close") {
            closing_ = true;
            testmedia::ChooseClose();
        } else {
            Fail("unknown command");
        }
    }

    // Once the name field has the keyboard and holds `path`, and Open takes it, tells the bench.
    bool Offer(QWidget* modal, const QString& path)
    {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog)
            return false;
        auto* name = dialog->findChild<QLineEdit*>("fileNameEdit");
        if (!name->hasFocus()) {
            // First the keyboard: the dialog puts the name it offers back over one typed before.
            dialog->activateWindow();
            name->setFocus();
            return false;
        }
        if (name->text() != path)
            name->setText(path);
        if (!dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Open)->isEnabled())
            return false;
        Answer("dialog");
        return true;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        const auto type = event->type();
        if (type == QEvent::KeyPress && !returnMarked_ && qobject_cast<QFileDialog*>(QApplication::activeModalWidget())) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                returnMarked_ = true;
                mediaplayer::MarkOpenTime("return");
            }
        } else if (type == QEvent::Hide && qobject_cast<QFileDialog*>(watched)) {
            mediaplayer::MarkOpenTime("dialog-hidden");
        }
        return false;
    }
};

void StartDriver()
{
    new Driver; // goes with the application object
}
Q_COREAPP_STARTUP_FUNCTION(StartDriver)

} // namespace

int main()
{
    RunProgram(SW_SHOWNORMAL);
    return 0;
}
