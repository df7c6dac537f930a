#include "platform/mediaplayer/control/ScreenSizedFrames.h"
#include "platform/mediaplayer/engine/EngineNames.h"
#include <QGuiApplication>
#include <QScreen>
#include <algorithm>
#include <charconv>
#include <string>

namespace mediaplayer {
namespace {

// The longest side of any screen, in device pixels: no window shows more of a frame than that.
int LargestScreenSide()
{
    int side = 0;
    for (const QScreen* screen : QGuiApplication::screens()) {
        const QSizeF size = QSizeF(screen->size()) * screen->devicePixelRatio();
        side = std::max({side, qCeil(size.width()), qCeil(size.height())});
    }
    return side > 0 ? side : 3840;
}

std::string Filter(int side)
{
    const std::string s = std::to_string(side);
    return "lavfi=[scale=w='min(iw," + s + ")':h='min(ih," + s + ")':force_original_aspect_ratio=decrease]";
}

// A side the engine read from the file; 0 where it has none.
int Side(const Engine& engine, const std::string& name)
{
    const auto text = engine.Property(name.c_str());
    int value = 0;
    if (text)
        std::from_chars(text->data(), text->data() + text->size(), value);
    return value;
}

// Whether any picture of the file (a video track, cover art too) is larger than `side`, or does not
// say how large it is.
bool HasPictureLargerThan(const Engine& engine, int side)
{
    const int tracks = Side(engine, property::kTrackCount);
    for (int i = 0; i < tracks; ++i) {
        const std::string track = std::string(property::kTrackList) + "/" + std::to_string(i) + "/";
        if (engine.Property((track + "type").c_str()) != "video")
            continue;
        const int w = Side(engine, track + "demux-w"), h = Side(engine, track + "demux-h");
        if (w <= 0 || h <= 0 || w > side || h > side)
            return true;
    }
    return false;
}

} // namespace

bool ScaleLargeFramesToTheScreens(Engine& engine)
{
    // Before the decoders and filters are made: the filter is the file's own, gone with it.
    return engine.AddHook(hook::kOnPreloaded, [&engine] {
        const int side = LargestScreenSide();
        if (HasPictureLargerThan(engine, side))
            engine.SetProperty(property::FileLocal(property::kVideoFilters).c_str(), Filter(side));
    });
}

} // namespace mediaplayer
