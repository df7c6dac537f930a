#pragma once
// Media files written by the tests themselves, so every run plays known content.
#include <QColor>
#include <QStringList>
#include <filesystem>
#include <initializer_list>
#include <optional>

namespace testmedia {

// Raw 4:2:0 video (Y4M) of solid `colour` frames: 320x240 at 25 frames a second.
void WriteColourVideo(const std::filesystem::path& file, QColor colour, double seconds = 4.0);

// The same, one colour after another, each for its seconds.
struct ColourSpan {
    QColor colour;
    double seconds;
};
void WriteColourVideo(const std::filesystem::path& file, std::initializer_list<ColourSpan> spans);

// 16-bit mono PCM (WAV) sine tone at 44.1 kHz.
void WriteTone(const std::filesystem::path& file, double seconds = 3.0, double frequency = 440.0);

// Runs ffmpeg quietly with `arguments`, overwriting its output; false when ffmpeg is missing or fails.
bool RunFfmpeg(const QStringList& arguments);

// A 1280x720 H.264 + AAC file made with ffmpeg; nothing when ffmpeg is missing or fails.
std::optional<std::filesystem::path> MakeCompressedClip(const std::filesystem::path& file, int seconds = 10);

// An MP3 of a tone whose cover art is a solid `colour` square, made with ffmpeg; nothing when
// ffmpeg is missing or fails.
std::optional<std::filesystem::path> MakeToneWithCover(const std::filesystem::path& file, QColor colour);

// A 30 s 320x240 MPEG-4 film listing `chapters` chapters, one a millisecond from the start, made
// with ffmpeg; nothing when ffmpeg is missing or fails.
std::optional<std::filesystem::path> MakeFilmWithChapters(const std::filesystem::path& file, int chapters,
                                                          const QString& titlePrefix = "Chapter ");

} // namespace testmedia
