#include "platform/mediaplayer/control/AccessibleTexts.h"
#include "platform/mediaplayer/control/PlayerWords.h"
#include "platform/mediaplayer/desktop/DesktopText.h"
#include <cmath>

namespace mediaplayer {
namespace {

// The engine's own bindings, with ours for q (control/EngineOptions.cpp).
const QString kKeys = QStringLiteral(
    "Клавиши: пробел — пауза, стрелки влево и вправо — 5 секунд назад и вперёд, вверх и вниз — минута "
    "вперёд и назад, 9 и 0 — тише и громче, m — без звука, f — во весь экран, q — стоп, Tab — кнопки.");

QString TwoDigits(long long n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

} // namespace

QString ClockText(double seconds)
{
    const long long whole = std::isfinite(seconds) && seconds > 0 ? static_cast<long long>(std::floor(seconds)) : 0;
    const long long hours = whole / 3600, minutes = whole / 60 % 60, rest = whole % 60;
    if (hours > 0)
        return QString::number(hours) + ':' + TwoDigits(minutes) + ':' + TwoDigits(rest);
    return QString::number(minutes) + ':' + TwoDigits(rest);
}

QString PositionText(const Playback& playback)
{
    if (!playback.Path())
        return QString();
    QString text = ClockText(playback.Position().value_or(0.0));
    if (const auto& duration = playback.Duration())
        text += QStringLiteral(" из ") + ClockText(*duration);
    if (const auto chapter = playback.CurrentChapter()) {
        text += QStringLiteral(", глава ") + QString::number(chapter->number);
        if (!chapter->title.empty())
            text += QStringLiteral(": ") + DesktopText(chapter->title);
    }
    return text;
}

QString StateText(const Playback& playback)
{
    if (playback.Ended())
        return QStringLiteral("Конец файла");
    if (playback.Stopped())
        return QStringLiteral("Остановлено");
    return (playback.Paused() ? QStringLiteral("Пауза, ") : QStringLiteral("Воспроизведение, ")) + PositionText(playback);
}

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
    QString state = failure.empty() ? StateText(playback) : FailureText(failure);
    if (playback.Stopped() && failure.empty() && playback.Path())
        state += QStringLiteral(", ") + PositionText(playback);
    if (!playback.Path() && failure.empty()) // as the idle picture says
        state += QStringLiteral(". ") + QString::fromUtf8(words::kOpenHint) + ' ' + QString::fromUtf8(words::kDropHint);
    return state + QStringLiteral(". ") + kKeys;
}

QString OpenedText(const Playback& playback)
{
    QString text = AccessibleAreaName(playback);
    if (const auto& duration = playback.Duration())
        text += QStringLiteral(", ") + ClockText(*duration);
    return text;
}

QString FailureText(const std::string& reason)
{
    return QString::fromUtf8(words::kCannotPlay) + QStringLiteral(": ") + DesktopText(reason);
}

QString VolumeText(const Playback& playback)
{
    return QString::fromUtf8(words::kVolume) + ' ' + QString::number(std::lround(playback.Volume()));
}

QString MuteText(const Playback& playback)
{
    return QString::fromUtf8(playback.Muted() ? words::kMuted : words::kSoundOn);
}

QString FullScreenText(const Playback& playback)
{
    return playback.FullScreen() ? QStringLiteral("Во весь экран") : QStringLiteral("В окне");
}

} // namespace mediaplayer
