#include "FileDrop.h"
#include "EventBridge.h"
#include <QAbstractScrollArea>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QUrl>

namespace {

// The local files a drag carries; none unless every item is one (folders are not files).
std::vector<std::string> LocalFiles(const QMimeData* data)
{
    std::vector<std::string> files;
    if (!data || !data->hasUrls())
        return files;
    for (const QUrl& url : data->urls()) {
        if (!url.isLocalFile() || QFileInfo(url.toLocalFile()).isDir())
            return {};
        files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    }
    return files;
}

class FileDropFilter final : public QObject {
public:
    FileDropFilter(QObject* parent, TDropFilesEvent dropped) : QObject(parent), dropped_(std::move(dropped)) {}

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::DragEnter:
        case QEvent::DragMove: {
            auto* drag = static_cast<QDropEvent*>(event);
            if (LocalFiles(drag->mimeData()).empty())
                drag->ignore(); // the "no drop" cursor
            else
                drag->acceptProposedAction();
            return true;
        }
        case QEvent::Drop: {
            auto* drop = static_cast<QDropEvent*>(event);
            const std::vector<std::string> files = LocalFiles(drop->mimeData());
            if (files.empty()) {
                drop->ignore();
                return true;
            }
            drop->acceptProposedAction();
            CallHandler([&](TObject*) { dropped_(files); }, nullptr);
            return true;
        }
        default:
            return false;
        }
    }

private:
    TDropFilesEvent dropped_;
};

void Watch(QWidget* widget, const TDropFilesEvent& dropped)
{
    widget->setAcceptDrops(true);
    widget->installEventFilter(new FileDropFilter(widget, dropped));
}

} // namespace

void AcceptFileDrops(QWidget* widget, TDropFilesEvent dropped)
{
    Watch(widget, dropped);
    // A scrolling view gets its drags on its viewport, and would otherwise take them as its own.
    if (auto* area = qobject_cast<QAbstractScrollArea*>(widget))
        Watch(area->viewport(), dropped);
}
