#include "platform/vcl/FileDrop.h"
#include "platform/vcl/EventBridge.h"
#include "platform/com/DroppedFiles.h"
#include <QAbstractScrollArea>
#include <QDropEvent>

namespace {

// Takes the drag or drop with the reading action, if it carries local files and one is offered.
std::vector<std::string> Take(QDropEvent* event)
{
    std::vector<std::string> files = DroppedLocalFiles(event->mimeData());
    const Qt::DropAction action = ReadingAction(event->possibleActions());
    if (files.empty() || action == Qt::IgnoreAction) {
        event->ignore(); // the "no drop" cursor
        return {};
    }
    event->setDropAction(action);
    event->accept();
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
        case QEvent::DragMove:
            Take(static_cast<QDropEvent*>(event));
            return true;
        case QEvent::Drop:
            if (const std::vector<std::string> files = Take(static_cast<QDropEvent*>(event)); !files.empty())
                CallHandler([&](TObject*) { dropped_(files); }, nullptr);
            return true;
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
