#include "tests/support/OrcaSession.h"
#include "tests/support/ChildRun.h"
#include "tests/support/EngineWait.h"
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <algorithm>
#include <csignal>
#include <sys/prctl.h>

namespace testmedia {
namespace {

// The helpers' private folders, under the session's temporary one.
const QStringList kFolders{"home", "config", "cache", "data", "runtime", "orca"};

// What Orca logs as it enters its event loop, listening from then on.
constexpr const char* kListening = "ORCA: Starting registry";
// A log line: its time stamp, then what was logged; a text of several lines goes on in lines
// indented past the stamp's width.
const QRegularExpression kStamped(R"(^\d\d:\d\d:\d\d\.\d+ - (.*)$)");
const QString kContinued(18, ' ');
constexpr const char* kSpeech = "SPEECH OUTPUT: '";
// What was spoken, between the quotes; the voice's name and properties may follow.
const QRegularExpression kUtterance(R"(^SPEECH OUTPUT: '(.*)'(?: voice=\w+)? ?(?:\{.*\})?$)",
                                    QRegularExpression::DotMatchesEverythingOption);

// Speech on through speech-dispatcher's espeak-ng voice; all else as Orca has it by default.
QJsonObject UserSettings()
{
    return {
        {"general", QJsonObject{{"enableSpeech", true},
                                {"speechServerFactory", "speechdispatcherfactory"},
                                {"speechServerInfo", QJsonArray{"espeak-ng", "espeak-ng"}}}},
        {"profiles", QJsonObject{{"default", QJsonObject{{"profile", QJsonArray{"Default", "default"}}}}}},
        {"pronunciations", QJsonObject{}},
        {"keybindings", QJsonObject{}},
    };
}

// Run as Orca starts: the debug log line-buffered, so that each line is there to read at once.
constexpr const char* kCustomizations = "import orca.debug\n"
                                        "orca.debug.debugFile.reconfigure(line_buffering=True)\n";

QString Tail(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLocal8Bit(file.readAll().right(2000));
}

} // namespace

OrcaSession::OrcaSession()
{
    failure_ = Start();
}

OrcaSession::~OrcaSession()
{
    EndHelper(orca_);
    EndHelper(windowManager_);
    EndHelper(speechDispatcher_);
    EndHelper(pulseAudio_);
}

QString OrcaSession::Start()
{
    if (!root_.isValid())
        return "no temporary folder";
    if (sessionBus_.Address().isEmpty())
        return "no private session bus (dbus-daemon)";
    if (!accessibility_.Failure().isEmpty())
        return accessibility_.Failure();
    if (qEnvironmentVariable("DISPLAY").isEmpty())
        return "no X display: Orca, the window manager and the keys need one";
    for (const QString& folder : kFolders)
        if (!QDir(root_.path()).mkpath(folder))
            return "no folder " + Path(folder);
    // The sound server's runtime folder must be the user's alone.
    QFile::setPermissions(Path("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    if (QString failed = WriteSettings(); !failed.isEmpty())
        return failed;
    log_.setFileName(Path("orca.log"));

    const auto appears = [](const QString& path) { return [path] { return QFileInfo::exists(path); }; };
    const QString managing = Path("managing");
    const Helper helpers[] = {
        {pulseAudio_, "pulseaudio",
         {"-n", "--load=module-null-sink sink_name=null", "--load=module-native-protocol-unix",
          "--exit-idle-time=-1", "--daemonize=no", "--use-pid-file=no"},
         appears(Path("runtime/pulse/native"))},
        // Started here, not spawned by Orca, which would leave it running after us.
        {speechDispatcher_, "speech-dispatcher", {"--run-single", "--timeout", "0"},
         appears(Path("runtime/speech-dispatcher/speechd.sock"))},
        // Openbox runs its start-up command once it manages the screen.
        {windowManager_, "openbox", {"--sm-disable", "--startup", "touch '" + managing + "'"}, appears(managing)},
        {orca_, "orca", {"-u", Path("orca"), "--debug-file=" + log_.fileName()},
         [&] {
             ReadLog();
             return listening_;
         }},
    };
    for (const Helper& helper : helpers)
        if (QString failed = Run(helper); !failed.isEmpty())
            return failed;
    return {};
}

QString OrcaSession::Run(const Helper& helper)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment(); // with the private bus
    environment.insert("HOME", Path("home"));
    environment.insert("XDG_CONFIG_HOME", Path("config"));
    environment.insert("XDG_CACHE_HOME", Path("cache"));
    environment.insert("XDG_DATA_HOME", Path("data"));
    environment.insert("XDG_RUNTIME_DIR", Path("runtime"));
    QProcess& process = helper.process;
    process.setProcessEnvironment(environment);
    // Into a file: a pipe nobody reads would fill and stall the helper.
    const QString output = Path(helper.program + ".out");
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardOutputFile(output);
    // Gone with us even when we are killed (a test past its deadline).
    process.setChildProcessModifier([] { prctl(PR_SET_PDEATHSIG, SIGTERM); });
    process.start(helper.program, helper.arguments);
    if (!process.waitForStarted())
        return helper.program + " does not start: " + process.errorString();
    // There is no event loop yet, and the helper is another process, so plain waits do; each ends
    // early as the helper ends.
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (!helper.ready()) {
        if (process.state() == QProcess::NotRunning || std::chrono::steady_clock::now() > deadline)
            return helper.program + " is not ready: " + Tail(output);
        process.waitForFinished(50);
    }
    return {};
}

QString OrcaSession::WriteSettings() const
{
    QFile settings(Path("orca/user-settings.conf"));
    QFile customizations(Path("orca/orca-customizations.py"));
    if (!settings.open(QIODevice::WriteOnly) || settings.write(QJsonDocument(UserSettings()).toJson()) < 0
        || !customizations.open(QIODevice::WriteOnly) || customizations.write(kCustomizations) < 0)
        return "Orca's settings cannot be written in " + Path("orca");
    return {};
}

QString OrcaSession::Failure() const
{
    if (!failure_.isEmpty())
        return failure_;
    if (orca_.state() == QProcess::NotRunning)
        return "Orca has ended: " + Tail(Path("orca.out"));
    return {};
}

void OrcaSession::ReadLog() const
{
    if (!log_.isOpen() && !log_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return; // not written yet
    unfinished_ += log_.readAll();
    for (qsizetype end = unfinished_.indexOf('\n'); end >= 0; end = unfinished_.indexOf('\n')) {
        const QString line = QString::fromUtf8(unfinished_.left(end));
        unfinished_.remove(0, end + 1);
        if (line.startsWith(kContinued)) {
            if (speechContinues_)
                speech_.last() += '\n' + line.mid(kContinued.size());
            continue;
        }
        speechContinues_ = false;
        const QString entry = kStamped.match(line).captured(1);
        if (entry == kListening)
            listening_ = true;
        if (entry.startsWith(kSpeech)) {
            speech_ << entry;
            speechContinues_ = true;
        }
    }
}

void OrcaSession::Mark()
{
    ReadLog();
    speech_.clear();
    speechContinues_ = false;
}

QStringList OrcaSession::Spoken() const
{
    ReadLog();
    QStringList texts;
    for (const QString& entry : speech_)
        if (const QRegularExpressionMatch utterance = kUtterance.match(entry); utterance.hasMatch())
            texts << utterance.captured(1);
    return texts;
}

bool OrcaSession::WaitToSpeak(const QString& words)
{
    const auto heard = [&] {
        const QStringList spoken = Spoken();
        return std::any_of(spoken.begin(), spoken.end(), [&](const QString& text) { return text.contains(words); });
    };
    WaitUntil([&] { return heard() || orca_.state() == QProcess::NotRunning; });
    return heard();
}

} // namespace testmedia
