#pragma once
// The command each key acts with in the engine as the player set it up: of a key's bindings, the
// one of the highest priority (the player's own over the engine's built-in ones).
#include "platform/mediaplayer/control/PlayerProbe.h"
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>
#include <map>

namespace testmedia {

// Keyed by the engine's key names ("SHARP", "Ctrl+h"); empty before the engine has started.
inline std::map<QString, QString> ActingBindings(IPlayerProbe& probe)
{
    std::map<QString, std::pair<int, QString>> acting;
    const std::optional<std::string> listed = probe.Property("input-bindings");
    for (const QJsonValue& b : QJsonDocument::fromJson(QByteArray::fromStdString(listed.value_or(""))).array()) {
        const QJsonObject binding = b.toObject();
        if (binding["section"].toString() != "default")
            continue;
        auto& [priority, command] = acting[binding["key"].toString()];
        if (command.isEmpty() || binding["priority"].toInt() >= priority)
            acting[binding["key"].toString()] = {binding["priority"].toInt(), binding["cmd"].toString()};
    }
    std::map<QString, QString> commands;
    for (const auto& [key, binding] : acting)
        commands[key] = binding.second;
    return commands;
}

} // namespace testmedia
