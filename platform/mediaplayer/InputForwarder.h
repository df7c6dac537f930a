#pragma once
// Passes the pointer and keys over the video to the engine, whose controller and key
// bindings act on them.
#include <QObject>
#include <map>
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
    std::map<int, std::string> pressedKeys_; // a key is released under the name it was pressed with
};

} // namespace mediaplayer
