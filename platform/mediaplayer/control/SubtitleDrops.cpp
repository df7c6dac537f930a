#include "platform/mediaplayer/control/SubtitleDrops.h"
#include "platform/mediaplayer/base/NoThrow.h"
#include "platform/mediaplayer/control/LocalFileArgument.h"
#include "platform/mediaplayer/engine/EngineNames.h"
#include "platform/com/DroppedFiles.h"
#include <QCoreApplication>
#include <QDropEvent>
#include <QWidget>
#include <algorithm>
#include <array>
#include <cctype>

namespace mediaplayer {

bool IsSubtitleFile(std::string_view path)
{
    static constexpr std::array<std::string_view, 16> kEndings = {
        "utf", "utf8", "utf-8", "idx", "sub", "srt", "rt", "ssa", "ass", "mks", "vtt", "sup", "scc", "smi", "lrc", "pgs"};
    const std::size_t dot = path.rfind('.');
    if (dot == std::string_view::npos || path.find('/', dot) != std::string_view::npos)
        return false;
    const std::string_view ending = path.substr(dot + 1);
    return std::any_of(kEndings.begin(), kEndings.end(), [&](std::string_view known) {
        return std::equal(ending.begin(), ending.end(), known.begin(), known.end(),
                          [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == b; });
    });
}

SubtitleDrops::SubtitleDrops(Engine& engine, SubtitleGate& gate, QWidget* site)
    : engine_(engine), gate_(gate), site_(site)
{
    // The application's filters run ahead of any widget's, so ahead of the host's on its list too.
    QCoreApplication::instance()->installEventFilter(this);
}

SubtitleDrops::~SubtitleDrops()
{
    if (QCoreApplication* app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool SubtitleDrops::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::DragEnter && event->type() != QEvent::DragMove && event->type() != QEvent::Drop)
        return false;
    if (!site_ || !watched->isWidgetType() || static_cast<QWidget*>(watched)->window() != site_->window())
        return false;
    auto* drop = static_cast<QDropEvent*>(event);
    const std::vector<std::string> files = DroppedLocalFiles(drop->mimeData());
    if (files.empty() || !std::all_of(files.begin(), files.end(), [](const std::string& f) { return IsSubtitleFile(f); }))
        return false;
    // Asked as the drag comes and as it is let go, not at each move: the engine's report that a
    // file was closed can trail until it next has something to do.
    if (event->type() != QEvent::DragMove)
        loaded_ = engine_.Property(property::kPath).has_value();
    const Qt::DropAction action = ReadingAction(drop->possibleActions());
    if (!loaded_ || action == Qt::IgnoreAction) {
        drop->ignore(); // the "no drop" cursor
        return true;
    }
    drop->setDropAction(action);
    drop->accept();
    if (event->type() == QEvent::Drop)
        RunGuarded("adding dropped subtitles", [&] {
            for (const std::string& file : files) // the engine logs one it cannot read
                if (gate_.Admit(file))
                    engine_.Post({command::kSubAdd, LocalFileArgument(file).c_str(), command::kSelect});
        });
    return true;
}

} // namespace mediaplayer
