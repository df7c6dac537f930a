#include "platform/mediaplayer/control/SubtitleWeight.h"
#include <algorithm>
#include <cctype>
#include <charconv>
#include <fstream>
#include <sys/stat.h>
#include <vector>

namespace mediaplayer {
namespace {

struct Event {
    long long start = 0, end = 0; // milliseconds
    std::size_t textBytes = 0;
    std::size_t line = 0; // from 1
};

std::string_view Trimmed(std::string_view s)
{
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
        s.remove_suffix(1);
    return s;
}

// "1:02:03.45", "01:02:03,456", "02:03.456": hours and minutes where given, then seconds and a
// fraction of any number of digits.
std::optional<long long> Milliseconds(std::string_view s)
{
    s = Trimmed(s);
    long long total = 0;
    int groups = 0;
    const char* p = s.data();
    const char* const end = s.data() + s.size();
    for (;;) {
        long long n = 0;
        const auto [next, ec] = std::from_chars(p, end, n);
        if (ec != std::errc() || n < 0 || ++groups > 3)
            return std::nullopt;
        total = total * 60 + n;
        p = next;
        if (p == end || *p != ':')
            break;
        ++p;
    }
    total *= 1000;
    if (p != end && (*p == '.' || *p == ',')) {
        long long scale = 100;
        for (++p; p != end && *p >= '0' && *p <= '9'; ++p, scale /= 10)
            total += (*p - '0') * scale;
    }
    return p == end ? std::optional(total) : std::nullopt;
}

// The fields of an ASS/SSA Format or Dialogue line after its name, the last taking the rest.
std::vector<std::string_view> Fields(std::string_view s, std::size_t count)
{
    std::vector<std::string_view> fields;
    while (fields.size() + 1 < count) {
        const std::size_t comma = s.find(',');
        if (comma == std::string_view::npos)
            break;
        fields.push_back(Trimmed(s.substr(0, comma)));
        s.remove_prefix(comma + 1);
    }
    fields.push_back(s);
    return fields;
}

// Each timed event of an ASS/SSA script (its [Events] Dialogue lines, laid out by their Format
// line) or of SubRip and WebVTT cues ("00:00:01,000 --> 00:00:02,000" and the text beneath it).
std::vector<Event> TimedEvents(std::string_view bytes)
{
    std::vector<Event> events;
    // The layout both ASS and SSA scripts declare by default.
    std::size_t fieldCount = 10, startField = 1, endField = 2;
    bool inCue = false; // SubRip or WebVTT text lines follow
    std::size_t lineNumber = 0;
    while (!bytes.empty()) {
        const std::size_t eol = std::min(bytes.find('\n'), bytes.size());
        const std::string_view line = Trimmed(bytes.substr(0, eol));
        bytes.remove_prefix(std::min(eol + 1, bytes.size()));
        ++lineNumber;
        if (inCue) {
            inCue = !line.empty();
            events.back().textBytes += line.size();
        } else if (StartsWithNoCase(line, "Format:")) {
            const std::vector<std::string_view> names = Fields(line.substr(7), std::size_t(-1));
            const auto at = [&](std::string_view name) {
                return std::size_t(std::find_if(names.begin(), names.end(), [&](std::string_view n) {
                    return Trimmed(n).size() == name.size() && StartsWithNoCase(Trimmed(n), name);
                }) - names.begin());
            };
            if (at("Start") < names.size() && at("End") < names.size())
                fieldCount = names.size(), startField = at("Start"), endField = at("End");
        } else if (StartsWithNoCase(line, "Dialogue:")) {
            const std::vector<std::string_view> fields = Fields(line.substr(9), fieldCount);
            if (fields.size() == fieldCount) {
                const auto start = Milliseconds(fields[startField]), end = Milliseconds(fields[endField]);
                if (start && end)
                    events.push_back({*start, *end, fields.back().size(), lineNumber});
            }
        } else if (const std::size_t arrow = line.find("-->"); arrow != std::string_view::npos) {
            // WebVTT may set cue settings after the end time.
            std::string_view after = Trimmed(line.substr(arrow + 3));
            after = after.substr(0, after.find_first_of(" \t"));
            const auto start = Milliseconds(line.substr(0, arrow)), end = Milliseconds(after);
            if (start && end) {
                events.push_back({*start, *end, 0, lineNumber});
                inCue = true;
            }
        }
    }
    return events;
}

std::string TooLarge() { return "файл больше " + std::to_string(kLargestSubtitleFile >> 20) + " МиБ"; }

} // namespace

bool StartsWithNoCase(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
    });
}

std::optional<std::string> WhySubtitleTextIsTooHeavy(std::string_view bytes)
{
    if (bytes.size() > kLargestSubtitleFile)
        return TooLarge();
    std::vector<Event> events = TimedEvents(bytes);
    std::erase_if(events, [](const Event& e) { return e.end <= e.start; }); // never on screen
    // Every start and end in time order, an end before a start at the same moment: the events on
    // screen together are counted as each starts.
    std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.start < b.start; });
    std::vector<std::pair<long long, const Event*>> ends;
    ends.reserve(events.size());
    for (const Event& e : events)
        ends.emplace_back(e.end, &e);
    std::sort(ends.begin(), ends.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::size_t onScreen = 0, text = 0;
    auto ended = ends.begin();
    for (const Event& e : events) {
        for (; ended != ends.end() && ended->first <= e.start; ++ended) {
            --onScreen;
            text -= ended->second->textBytes;
        }
        ++onScreen;
        text += e.textBytes;
        const std::string where = " (строка " + std::to_string(e.line) + ")";
        if (onScreen > kMostEventsAtOnce)
            return "на экране сразу больше " + std::to_string(kMostEventsAtOnce) + " строк" + where;
        if (text > kMostTextAtOnce)
            return "на экране сразу больше " + std::to_string(kMostTextAtOnce >> 10) + " КиБ текста" + where;
    }
    return std::nullopt;
}

std::optional<std::string> WhySubtitleFileIsTooHeavy(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return std::nullopt;
    if (std::size_t(info.st_size) > kLargestSubtitleFile)
        return TooLarge();
    // A byte more than it had, in case it grew since.
    std::ifstream in(path, std::ios::binary);
    std::string bytes(std::size_t(info.st_size) + 1, '\0');
    in.read(bytes.data(), std::streamsize(bytes.size()));
    bytes.resize(std::size_t(in.gcount()));
    return WhySubtitleTextIsTooHeavy(bytes);
}

} // namespace mediaplayer
