#include "platform/mediaplayer/control/OnScreenWords.h"
#include "platform/mediaplayer/control/PlayerWords.h"
#include "platform/mediaplayer/engine/EngineNames.h"
#include <string_view>

namespace mediaplayer {
namespace {

// "Звук: дорожка 2 (rus) «Комментарий»", or "Звук: нет": a track's number, language and title
// where the file gives them. `id` is the track property (aid), `type` its kind in current-tracks.
std::string TrackWords(std::string_view label, std::string_view id, std::string_view type)
{
    const std::string track = "current-tracks/" + std::string(type);
    const std::string is = std::string(id);
    return std::string(label) + ": ${?" + is + "==no:нет}${!" + is + "==no:дорожка ${=" + is + "}${?" + track
        + "/lang: (${" + track + "/lang})}${?" + track + "/title: «${" + track + "/title}»}}";
}

std::string OnOff(std::string_view property, std::string_view on, std::string_view off)
{
    const std::string p(property);
    return "${!" + p + "==no:" + std::string(on) + "}${?" + p + "==no:" + std::string(off) + "}";
}

struct Worded {
    const char* keys;    // the engine's key names, separated by spaces
    std::string command; // its prefix keeps or drops the engine's bar: osd-bar or no-osd
    std::string words;
    bool toldAnyway = false; // a screen reader is told of it as the change comes (Announcements.h)
};

std::string Bindings()
{
    const std::string volume = std::string(words::kVolume) + ": ${volume}%";
    const Worded table[] = {
        {"9 / WHEEL_LEFT VOLUME_DOWN", "osd-bar add volume -2", volume, true},
        {"0 * WHEEL_RIGHT VOLUME_UP", "osd-bar add volume 2", volume, true},
        {"m MUTE", "no-osd cycle mute", OnOff("mute", words::kMuted, words::kSoundOn), true},
        {"[", "no-osd multiply speed 1/1.1", "Скорость: ${speed}"},
        {"]", "no-osd multiply speed 1.1", "Скорость: ${speed}"},
        {"{", "no-osd multiply speed 0.5", "Скорость: ${speed}"},
        {"}", "no-osd multiply speed 2.0", "Скорость: ${speed}"},
        {"BS", "no-osd set speed 1.0", "Скорость: ${speed}"},
        {"SHARP", "no-osd cycle audio", TrackWords("Звук", "aid", "audio")},
        {"j", "no-osd cycle sub", TrackWords("Субтитры", "sid", "sub")},
        {"J", "no-osd cycle sub down", TrackWords("Субтитры", "sid", "sub")},
        {"_", "no-osd cycle video", TrackWords("Видео", "vid", "video")},
        {"v", "no-osd cycle sub-visibility", "Субтитры " + OnOff("sub-visibility", "показаны", "скрыты")},
        {"z", "no-osd add sub-delay -0.1", "Задержка субтитров: ${sub-delay}"},
        {"Z x", "no-osd add sub-delay +0.1", "Задержка субтитров: ${sub-delay}"},
        {"Ctrl++", "no-osd add audio-delay 0.100", "Задержка звука: ${audio-delay}"},
        {"Ctrl+-", "no-osd add audio-delay -0.100", "Задержка звука: ${audio-delay}"},
        {"L", "no-osd cycle-values loop-file \"inf\" \"no\"", "Повтор файла " + OnOff("loop-file", "включён", "выключен")},
        {"l", "no-osd ab-loop",
         "${?ab-loop-a==no:Повтор отрезка снят}${!ab-loop-a==no:${?ab-loop-b==no:Начало отрезка ${ab-loop-a}}"
         "${!ab-loop-b==no:Повтор отрезка ${ab-loop-a} – ${ab-loop-b}}}"},
        {"PGUP @", "osd-bar add chapter 1", "${?chapter:Глава ${chapter}}", true},
        {"PGDWN !", "osd-bar add chapter -1", "${?chapter:Глава ${chapter}}", true},
        {"1", "osd-bar add contrast -1", "Контраст: ${contrast}"},
        {"2", "osd-bar add contrast 1", "Контраст: ${contrast}"},
        {"3", "osd-bar add brightness -1", "Яркость: ${brightness}"},
        {"4", "osd-bar add brightness 1", "Яркость: ${brightness}"},
        {"5", "osd-bar add gamma -1", "Гамма: ${gamma}"},
        {"6", "osd-bar add gamma 1", "Гамма: ${gamma}"},
        {"7", "osd-bar add saturation -1", "Насыщенность: ${saturation}"},
        {"8", "osd-bar add saturation 1", "Насыщенность: ${saturation}"},
        {"d", "no-osd cycle deinterlace", "Устранение чересстрочности " + OnOff("deinterlace", "включено", "выключено")},
        {"r", "no-osd add sub-pos -1", "Положение субтитров: ${sub-pos}"},
        {"R t", "no-osd add sub-pos +1", "Положение субтитров: ${sub-pos}"},
        {"G", "no-osd add sub-scale +0.1", "Размер субтитров: ${sub-scale}"},
        {"F", "no-osd add sub-scale -0.1", "Размер субтитров: ${sub-scale}"},
        {"w", "no-osd add panscan -0.1", "Обрезка краёв: ${panscan}"},
        {"W e", "no-osd add panscan +0.1", "Обрезка краёв: ${panscan}"},
        {"A", "no-osd cycle-values video-aspect-override \"16:9\" \"4:3\" \"2.35:1\" \"-1\"",
         "Соотношение сторон: ${?video-aspect-override==Original:исходное}"
         "${!video-aspect-override==Original:${video-aspect-override}}"},
        {"Ctrl+h", "no-osd cycle-values hwdec \"auto\" \"no\"",
         "Аппаратное декодирование " + OnOff("hwdec", "включено", "выключено")},
    };
    std::string lines;
    for (const Worded& w : table) {
        std::string_view keys = w.keys;
        while (!keys.empty()) {
            const std::size_t space = keys.find(' ');
            lines += std::string(keys.substr(0, space)) + " " + w.command;
            if (!w.toldAnyway)
                lines += std::string("; ") + command::kScriptMessageTo + " " + command::kCoreClient + " \"" + kSaidMessage
                    + w.words + "\"";
            lines += "; show-text \"" + w.words + "\"\n";
            keys = space == std::string_view::npos ? std::string_view() : keys.substr(space + 1);
        }
    }
    return lines;
}

struct Reason {
    std::string_view engine, ours;
};

// The engine's words for the ends of a file it could not play (mpv_error_string).
constexpr Reason kReasons[] = {
    {"loading failed", "файл не удалось открыть"},
    {"unrecognized file format", "формат файла не распознан"},
    {"no audio or video data played", "в файле нет звука и видео, которые можно воспроизвести"},
    {"audio output initialization failed", "не удалось начать вывод звука"},
    {"video output initialization failed", "не удалось начать вывод видео"},
    {"not supported", "не поддерживается"},
    {"memory allocation failed", "не хватило памяти"},
};

} // namespace

std::string WordedKeyBindings()
{
    static const std::string bindings = Bindings();
    return bindings;
}

std::string FailureReasonWords(const std::string& engineWords)
{
    for (const Reason& r : kReasons)
        if (engineWords == r.engine)
            return std::string(r.ours);
    return engineWords;
}

} // namespace mediaplayer
