#include "platform/mediaplayer/desktop/ScreenshotNames.h"
#include "platform/mediaplayer/engine/Engine.h"
#include "platform/mediaplayer/engine/EngineNames.h"

namespace mediaplayer {

std::string ScreenshotTemplate(std::string_view path)
{
    std::string_view film = path.substr(path.find_last_of('/') + 1);
    if (const auto dot = film.find_last_of('.'); dot != std::string_view::npos && dot > 0)
        film = film.substr(0, dot);
    if (film.size() > kLongestFilmPart) {
        std::size_t cut = kLongestFilmPart;
        while (cut > 0 && (static_cast<unsigned char>(film[cut]) & 0xC0) == 0x80)
            --cut; // not inside a UTF-8 character
        film = film.substr(0, cut);
    }
    std::string name;
    for (const char c : film)
        name += c == '%' ? std::string("%%") : std::string(1, c);
    return name + "-%n";
}

bool NameScreenshotsPerFile(Engine& engine)
{
    return engine.AddHook(hook::kOnLoad, [&engine] {
        if (const auto path = engine.Property(property::kPath))
            engine.SetProperty(property::FileLocal(property::kScreenshotTemplate).c_str(), ScreenshotTemplate(*path));
    });
}

} // namespace mediaplayer
