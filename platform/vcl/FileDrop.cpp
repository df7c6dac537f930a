#include "platform/vcl/FileDrop.h"
#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <optional>
#include <sys/stat.h>

namespace {

// The path of a file: URL on this machine, byte for byte: its escapes are decoded to bytes here, as
// QUrl would turn bytes that are not UTF-8 into U+FFFD. Nothing for another scheme, for a host
// other than this one (a network place: QUrl calls it local all the same) and for a path that
// holds a NUL, which would name one file in the list and open another.
std::optional<QByteArray> LocalPath(const QUrl& url)
{
    if (url.scheme() != QLatin1String("file"))
        return std::nullopt;
    if (const QString host = url.host(); !host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
        return std::nullopt;
    const QByteArray path = QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
    if (path.isEmpty() || path.contains('\0'))
        return std::nullopt;
    return path;
}

// The paths of the local files a drag carries, in its order; none unless every item is one.
std::vector<std::string> LocalFiles(const QMimeData* data)
{
    std::vector<std::string> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        const std::optional<QByteArray> path = LocalPath(url);
        struct stat status{};
        if (!path || (stat(path->constData(), &status) == 0 && S_ISDIR(status.st_mode)))
            return {};
        files.push_back(path->toStdString());
    }
    return files;
}

// What the source is told was done: the files are only read, so never "moved", which a source
// answers by deleting its file. IgnoreAction (refused) when moving is all it offers.
Qt::DropAction ReadingAction(Qt::DropActions offered)
{
    for (const Qt::DropAction action : {Qt::CopyAction, Qt::LinkAction})
        if (offered & action)
            return action;
    return Qt::IgnoreAction;
}

class FileDropFilter final : public QObject {
public:
    FileDropFilter(QObject* parent, TDropFilesAnswer answer) : QObject(parent), answer_(std::move(answer)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
            return Answer(static_cast<QDropEvent*>(event), DropStep::Enter);
        case QEvent::DragMove:
            return Answer(static_cast<QDropEvent*>(event), DropStep::Move);
        case QEvent::Drop:
            return Answer(static_cast<QDropEvent*>(event), DropStep::LetGo);
        default:
            return false;
        }
    }

private:
    // Read once, then taken with the reading action or refused, as the answer says.
    bool Answer(QDropEvent* event, DropStep step) const
    {
        const std::vector<std::string> files = LocalFiles(event->mimeData());
        const Qt::DropAction action = ReadingAction(event->possibleActions());
        if (files.empty() || action == Qt::IgnoreAction || answer_(files, step) == DropUse::Refuse) {
            event->ignore(); // the "no drop" cursor
            return true;
        }
        event->setDropAction(action);
        event->accept();
        return true;
    }

    TDropFilesAnswer answer_;
};

void Watch(QWidget* widget, const TDropFilesAnswer& answer)
{
    widget->setAcceptDrops(true);
    widget->installEventFilter(new FileDropFilter(widget, answer));
}

} // namespace

void AcceptFileDrops(QWidget* widget, TDropFilesAnswer answer)
{
    Watch(widget, answer);
    // A scrolling view gets its drags on its viewport, and would otherwise take them as its own.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        Watch(area->viewport(), answer);
}
