#pragma once
// Read-only view of the control's engine, for tests and benchmarks. Obtained by QueryInterface.
// Threads: every method belongs to the GUI thread, except Property, which may also be called from
// another thread that starts after EngineReady() was seen true on the GUI thread and is joined before
// the control is released: the engine's core stays the same from the moment it is ready until the
// control shuts it down, and the engine serialises such reads itself.
#include "platform/com/Unknown.h"
#include <QImage>
#include <optional>
#include <string>

struct IPlayerProbe : IUnknown {
    static constexpr IID iid = MakeGuid("{3C1F5E7A-8B2D-4E61-9A0C-5D7E2B4F1A93}");
    // True once the engine has started and can draw: URL writes then load at once.
    virtual bool EngineReady() = 0;
    // An engine property as text; empty when the engine has no value for it (or has not started).
    virtual std::optional<std::string> Property(const char* name) = 0;
    // `text` with the engine's properties filled in as its on-screen messages show them; on the GUI
    // thread only.
    virtual std::optional<std::string> Expanded(const char* text) = 0;
    // The current video frame drawn at the video window's size (OpenGL or software).
    virtual QImage Frame() = 0;
    // The widget showing the video and the object its pointer and keys arrive at;
    // null before activation or without video.
    virtual QWidget* VideoWidget() = 0;
    virtual QObject* InputTarget() = 0;
    // Which drawing path is in use: "opengl", "software" or "none".
    virtual std::string RendererName() = 0;
    // The failed-file notice shown over the picture ("Не удаётся воспроизвести файл" and the reason); ""
    // when none is.
    virtual std::string FailureShown() = 0;
    // The last notice of a subtitle file refused as too heavy to draw ("Субтитры не показаны: NAME"
    // and why); "" before any.
    virtual std::string SubtitleRefused() = 0;
};
