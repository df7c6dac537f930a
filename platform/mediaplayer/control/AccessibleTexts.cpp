#include "platform/mediaplayer/control/AccessibleTexts.h"
#include "platform/mediaplayer/desktop/DesktopText.h"

namespace mediaplayer {
namespace {

// The engine's own bindings, with ours for q (control/EngineOptions.cpp).
const QString kKeys = QStringLiteral(
    "Клавиши: пробел — пауза, стрелки влево и вправо — 5 секунд назад и вперёд, вверх и вниз — минута "
    "вперёд и назад, 9 и 0 — тише и громче, m — без звука, f — во весь экран, q — стоп.");

QString State(const Playback& playback, const std::string& failure)
{
    if (!failure.empty())
        return QStringLiteral("Не удаётся воспроизвести файл: ") + DesktopText(failure);
    if (playback.Stopped())
        return QStringLiteral("Остановлено");
    return playback.Paused() ? QStringLiteral("Пауза") : QStringLiteral("Воспроизведение");
}

} // namespace

QString AccessibleAreaName(const Playback& playback)
{
    if (const auto& title = playback.Title(); title && !title->empty() && playback.Path())
        return DesktopText(*title);
    if (const auto& path = playback.Path())
        return DesktopText(std::string_view(*path).substr(path->rfind('/') + 1));
    return QStringLiteral("Файл не открыт");
}

QString AccessibleAreaDescription(const Playback& playback, const std::string& failure)
{
    return State(playback, failure) + QStringLiteral(". ") + kKeys;
}

} // namespace mediaplayer
