#pragma once
// Passes the pointer and keys over the video to the engine, whose controller and key
// bindings act on them.
#include <QObject>
#include <set>
#include <string>

namespace mediaplayer {

class Engine;

class InputForwarder final : public QObject {
public:
    InputForwarder(Engine& engine, QObject* target);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool Forward(QObject* watched, QEvent* event);
    void Key(const char* action, const std::string& name);

    Engine& engine_;
    std::set<int> forwardedKeys_; // their releases are ours too, the others go on to Qt
};

} // namespace mediaplayer
