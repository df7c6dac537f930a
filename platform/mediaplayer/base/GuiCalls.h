#pragma once
// Calls that other threads (the engine's, the start-up thread) hand to the GUI thread.
#include <QObject>
#include <functional>

namespace mediaplayer {

class GuiCalls final : public QObject {
public:
    explicit GuiCalls(QObject* parent = nullptr) : QObject(parent) {}

    // From any thread. `call` runs on this object's thread, after the calls posted before it, and
    // sees everything the posting thread wrote before posting; it is dropped with this object.
    void Post(std::function<void()> call);

protected:
    bool event(QEvent* event) override;
};

} // namespace mediaplayer
