#include "tests/support/GeneratedMedia.h"
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <numbers>
#include <stdexcept>
#include <string>
#include <vector>

namespace testmedia {
namespace {

std::ofstream OpenForWriting(const std::filesystem::path& file)
{
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
    return out;
}

std::uint8_t Clamp(double v)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0, 255.0)));
}

template <class T>
void PutLittleEndian(std::ofstream& out, T value)
{
    for (std::size_t i = 0; i < sizeof(T); ++i)
        out.put(static_cast<char>((static_cast<std::uint64_t>(value) >> (8 * i)) & 0xFF));
}

} // namespace

void WriteColourVideo(const std::filesystem::path& file, QColor colour, double seconds)
{
    WriteColourVideo(file, {{colour, seconds}});
}

void WriteColourVideo(const std::filesystem::path& file, std::initializer_list<ColourSpan> spans)
{
    constexpr int width = 320, height = 240, fps = 25;
    auto out = OpenForWriting(file);
    out << "YUV4MPEG2 W" << width << " H" << height << " F" << fps << ":1 Ip A1:1 C420jpeg\n";
    for (const auto& [colour, seconds] : spans) {
        const double r = colour.red(), g = colour.green(), b = colour.blue();
        // Limited-range BT.601, what players assume for standard-definition video.
        const std::uint8_t y = Clamp(16 + 0.257 * r + 0.504 * g + 0.098 * b);
        const std::uint8_t u = Clamp(128 - 0.148 * r - 0.291 * g + 0.439 * b);
        const std::uint8_t v = Clamp(128 + 0.439 * r - 0.368 * g - 0.071 * b);

        std::vector<char> frame;
        frame.insert(frame.end(), width * height, static_cast<char>(y));
        frame.insert(frame.end(), width * height / 4, static_cast<char>(u));
        frame.insert(frame.end(), width * height / 4, static_cast<char>(v));
        const int frames = static_cast<int>(std::lround(seconds * fps));
        for (int i = 0; i < frames; ++i) {
            out << "FRAME\n";
            out.write(frame.data(), static_cast<std::streamsize>(frame.size()));
        }
    }
    if (!out.flush())
        throw std::runtime_error("cannot write " + file.string());
}

void WriteTone(const std::filesystem::path& file, double seconds, double frequency)
{
    constexpr std::uint32_t rate = 44100;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    const std::uint32_t dataBytes = samples * 2;

    auto out = OpenForWriting(file);
    out.write("RIFF", 4);
    PutLittleEndian<std::uint32_t>(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    PutLittleEndian<std::uint32_t>(out, 16);       // format chunk size
    PutLittleEndian<std::uint16_t>(out, 1);        // PCM
    PutLittleEndian<std::uint16_t>(out, 1);        // mono
    PutLittleEndian<std::uint32_t>(out, rate);
    PutLittleEndian<std::uint32_t>(out, rate * 2); // bytes a second
    PutLittleEndian<std::uint16_t>(out, 2);        // bytes a frame
    PutLittleEndian<std::uint16_t>(out, 16);       // bits a sample
    out.write("data", 4);
    PutLittleEndian<std::uint32_t>(out, dataBytes);
    for (std::uint32_t i = 0; i < samples; ++i) {
        const double s = std::sin(2 * std::numbers::pi * frequency * i / rate);
        PutLittleEndian<std::int16_t>(out, static_cast<std::int16_t>(std::lround(s * 12000)));
    }
    if (!out.flush())
        throw std::runtime_error("cannot write " + file.string());
}

bool RunFfmpeg(const QStringList& arguments)
{
    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    if (ffmpeg.isEmpty())
        return false;
    QProcess process;
    process.start(ffmpeg, QStringList{"-y", "-v", "error"} + arguments);
    return process.waitForFinished(-1) && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

std::optional<std::filesystem::path> MakeCompressedClip(const std::filesystem::path& file, int seconds)
{
    const QString duration = QString::number(seconds);
    if (!RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=1280x720:rate=30",
                    "-f", "lavfi", "-i", "sine=frequency=440:sample_rate=48000",
                    "-t", duration, "-c:v", "libx264", "-pix_fmt", "yuv420p", "-preset", "veryfast",
                    "-c:a", "aac", "-shortest", QString::fromStdString(file.string())}))
        return std::nullopt;
    return file;
}

std::optional<std::filesystem::path> MakeToneWithCover(const std::filesystem::path& file, QColor colour)
{
    const QString rgb = colour.name(QColor::HexRgb).mid(1);
    if (!RunFfmpeg({"-f", "lavfi", "-i", "sine=frequency=440:sample_rate=44100:duration=10",
                    "-f", "lavfi", "-i", "color=c=0x" + rgb + ":size=240x240:duration=1",
                    "-map", "0:a", "-map", "1:v", "-frames:v", "1", "-c:a", "libmp3lame", "-c:v", "png",
                    "-disposition:v", "attached_pic", "-id3v2_version", "3",
                    QString::fromStdString(file.string())}))
        return std::nullopt;
    return file;
}

std::optional<std::filesystem::path> MakeFilmWithChapters(const std::filesystem::path& file, int chapters, const QString& titlePrefix)
{
    const QString list = QString::fromStdString(file.string()) + ".chapters.txt";
    QFile out(list);
    if (!out.open(QIODevice::WriteOnly))
        return std::nullopt;
    out.write(";FFMETADATA1\n");
    for (int i = 0; i < chapters; ++i)
        out.write(QString("[CHAPTER]\nTIMEBASE=1/1000\nSTART=%1\nEND=%2\ntitle=%3%1\n").arg(i).arg(i + 1).arg(titlePrefix).toUtf8());
    out.close();
    const bool made = RunFfmpeg({"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25", "-i", list, "-map", "0",
                                 "-map_chapters", "1", "-t", "30", "-c:v", "mpeg4", QString::fromStdString(file.string())});
    QFile::remove(list);
    if (!made)
        return std::nullopt;
    return file;
}

} // namespace testmedia
