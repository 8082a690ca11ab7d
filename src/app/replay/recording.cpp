#include "app/replay/recording.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "app/build_info.h"
#include "platform/text/number_text.h"
#include "platform/text/quoted.h"
#include "scenes/level_file.h"

namespace swish {

namespace {

using nlohmann::json;

constexpr char kMagic[] = "swishline-recording";
// Window sizes the command line accepts, in pixels.
constexpr int kMinScreen = 64, kMaxScreen = 16384;
// A frame longer than this (seconds) is no frame a window loop would run.
constexpr float kLongestFrame = 60.0f;
// The longest line a recording holds is a store entry (a stored text, in full); a line longer
// than this is not a recording's (a file of zeros has no line ends at all).
constexpr size_t kLongestLine = 1 << 20;

// Shortest text that reads back as the same float.
std::string FloatText(float v) { return ShortestText(v); }

// Reads a recording line by line, with the line number for every message.
class LineReader {
public:
    LineReader(std::istream& in, std::string file) : in_(in), file_(std::move(file)) {}

    // The next line; false at the end of the file, and then messages name the
    // line that is missing. A last line with no newline was cut off while it
    // was written, and is refused; so is a line far longer than any recording
    // writes (a file of zeros has no line ends at all).
    bool Next(std::string& line) {
        ++number_;
        line.clear();
        char c = 0;
        while (in_.get(c)) {
            if (c == '\n') break;
            if (line.size() == kLongestLine)
                Fail("the line is longer than " + std::to_string(kLongestLine) + " characters");
            line += c;
        }
        if (!in_ && line.empty()) return false;
        if (!in_) Fail("the file is cut short in the middle of this line");
        if (!line.empty() && line.back() == '\r')
            Fail("the line ends in a carriage return: the file's line ends were changed after it was recorded");
        return true;
    }
    // The next line, which must be there.
    std::string Require(const char* what) {
        std::string line;
        if (!Next(line)) Fail(std::string("the recording is cut short: ") + what + " expected");
        return line;
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw RecordingError(OneLine(file_, 200) + ":" + std::to_string(number_) + ": " + what);
    }
    int number() const { return number_; }

private:
    std::istream& in_;
    std::string file_;
    int number_ = 0;
};

// Splits "key rest" at the first space.
bool SplitKey(const std::string& line, std::string& key, std::string& rest) {
    const size_t space = line.find(' ');
    if (space == std::string::npos) return false;
    key = line.substr(0, space);
    rest = line.substr(space + 1);
    return true;
}

// A header line "<key> <JSON value>".
json HeaderValue(LineReader& lines, const char* key) {
    const std::string line = lines.Require((std::string("'") + key + "'").c_str());
    std::string found, rest;
    if (!SplitKey(line, found, rest) || found != key)
        lines.Fail(std::string("'") + key + "' expected, found " + Quoted(line));
    try {
        return json::parse(rest);
    } catch (const json::exception&) {  // not JSON, or a number beyond a double
        lines.Fail(std::string("the value of '") + key + "' is not valid: " + Quoted(rest));
    }
}

bool ReadBool(LineReader& lines, const char* key) {
    const json v = HeaderValue(lines, key);
    if (!v.is_boolean()) lines.Fail(std::string("'") + key + "' must be true or false");
    return v.get<bool>();
}

// Whitespace-separated fields of a sample line.
std::vector<std::string_view> Fields(const std::string& line) {
    std::vector<std::string_view> fields;
    size_t i = 0;
    while (i < line.size()) {
        const size_t end = line.find(' ', i);
        const size_t stop = end == std::string::npos ? line.size() : end;
        fields.emplace_back(line.data() + i, stop - i);
        i = stop + 1;
        if (end == std::string::npos) break;
    }
    return fields;
}

template <class T>
bool Number(std::string_view text, T& value) {
    if (text.empty()) return false;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size();
}

void ReadStoreEntry(LineReader& lines, const std::string& value, std::vector<StoreEntry>& store) {
    json v;
    try {
        v = json::parse(value);
    } catch (const json::exception&) {
        lines.Fail("a store entry is [\"int\", key, number] or [\"string\", key, text]");
    }
    if (!v.is_array() || v.size() != 3 || !v[0].is_string() || !v[1].is_string())
        lines.Fail("a store entry is [\"int\", key, number] or [\"string\", key, text]");
    StoreEntry e;
    e.key = v[1].get<std::string>();
    const std::string type = v[0].get<std::string>();
    if (type == "int") {
        if (!v[2].is_number_integer() || v[2].get<long long>() < INT32_MIN || v[2].get<long long>() > INT32_MAX)
            lines.Fail("the stored integer " + Quoted(e.key) + " is not a 32-bit whole number");
        e.intValue = v[2].get<int>();
    } else if (type == "string") {
        if (!v[2].is_string()) lines.Fail("the stored string " + Quoted(e.key) + " is not a text");
        e.isString = true;
        e.stringValue = v[2].get<std::string>();
    } else {
        lines.Fail("a stored value is \"int\" or \"string\", not " + Quoted(type));
    }
    store.push_back(std::move(e));
}

void ReadHeader(LineReader& lines, Recording& r) {
    // 1. The format.
    std::string line;
    if (!lines.Next(line)) {
        lines.Fail("not a swishline recording (the file is empty)");
    }
    std::string magic, formatText;
    int format = 0;
    if (!SplitKey(line, magic, formatText) || magic != kMagic) lines.Fail("not a swishline recording");
    if (!Number(std::string_view(formatText), format))
        lines.Fail("bad number " + Quoted(formatText) + " for the recording format");
    if (format != kRecordingFormat)
        lines.Fail("recording format " + std::to_string(format) + "; this build reads format " +
                   std::to_string(kRecordingFormat));

    // 2. The build: a replay is only the same run on the same code.
    const json version = HeaderValue(lines, "version");
    if (!version.is_string()) lines.Fail("the version must be a text");
    r.version = version.get<std::string>();
    if (r.version != SWISH_VERSION)
        lines.Fail("recorded by swishline " + Quoted(r.version) + "; this is swishline " + SWISH_VERSION +
                   ", which replays only its own recordings");

    // 3. How the run started.
    const json seed = HeaderValue(lines, "seed");
    if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<long long>() >= 0))
        lines.Fail("the seed must be a whole number from 0 up");
    r.seed = seed.get<std::uint64_t>();

    const json window = HeaderValue(lines, "window");
    if (!window.is_array() || window.size() != 2 || !window[0].is_number_integer() || !window[1].is_number_integer())
        lines.Fail("the window is [width, height] in pixels");
    r.windowWidth = window[0].get<int>();
    r.windowHeight = window[1].get<int>();
    if (r.windowWidth < kMinScreen || r.windowHeight < kMinScreen || r.windowWidth > kMaxScreen ||
        r.windowHeight > kMaxScreen)
        lines.Fail("the window size must lie between 64 and 16384 pixels");

    const json level = HeaderValue(lines, "level");
    if (!level.is_number_integer() || (level.get<long long>() < 1 && level.get<long long>() != -1) ||
        level.get<long long>() > 9999)
        lines.Fail("the level is a scene index from 1, or -1 for the saved level");
    r.level = level.get<int>();

    r.developer = ReadBool(lines, "developer");
    r.noAds = ReadBool(lines, "no-ads");

    const json ab = HeaderValue(lines, "ab");
    if (!ab.is_null() && !ab.is_boolean()) lines.Fail("'ab' must be true, false or null");
    if (ab.is_boolean()) r.abRanking = ab.get<bool>();

    const json assets = HeaderValue(lines, "assets");
    if (!assets.is_string()) lines.Fail("'assets' must be a text");
    r.assets = assets.get<std::string>();
    r.assetsLine = lines.number();

    const json clock = HeaderValue(lines, "clock");
    if (clock != "fixed" && clock != "measured") lines.Fail("the clock is \"fixed\" or \"measured\"");
    r.measuredClock = clock == "measured";

    // 4. The save as it was, then the samples.
    while (true) {
        line = lines.Require("'frames'");
        if (line == "frames") break;
        std::string key, value;
        if (!SplitKey(line, key, value) || key != "store")
            lines.Fail("a store entry or 'frames' expected, found " + Quoted(line));
        ReadStoreEntry(lines, value, r.store);
    }
}

void ReadSamples(LineReader& lines, Recording& r) {
    int width = r.windowWidth, height = r.windowHeight;
    const size_t fieldsPerSample = r.measuredClock ? 5 : 4;
    const char* layout = r.measuredClock ? "(frame, held, x, y, seconds)" : "(frame, held, x, y)";
    std::string line;
    while (true) {
        if (!lines.Next(line)) {
            lines.Fail("the recording is cut short: it has no end line (" + std::to_string(r.frames.size()) +
                       " frames read)");
        }
        const std::vector<std::string_view> f = Fields(line);
        if (!f.empty() && f[0] == "end") {
            long long count = -1;
            if (f.size() != 2 || !Number(f[1], count)) lines.Fail("the end line is 'end <number of frames>'");
            if (count != (long long)r.frames.size())
                lines.Fail("the end line counts " + std::to_string(count) + " frames, but the file holds " +
                           std::to_string(r.frames.size()));
            break;
        }
        if (!f.empty() && f[0] == "size") {
            if (f.size() != 3 || !Number(f[1], width) || !Number(f[2], height))
                lines.Fail("a size line is 'size <width> <height>'");
            if (width < kMinScreen || height < kMinScreen || width > kMaxScreen || height > kMaxScreen)
                lines.Fail("the screen size must lie between 64 and 16384 pixels");
            continue;
        }
        if (f.size() != fieldsPerSample)
            lines.Fail(std::to_string(fieldsPerSample) + " values expected " + layout + ", found " +
                       std::to_string(f.size()));
        long long frame = 0;
        if (!Number(f[0], frame)) lines.Fail("bad number " + Quoted(f[0]) + " for the frame");
        const long long expected = (long long)r.frames.size() + 1;
        if (frame != expected)
            lines.Fail("frame " + std::to_string(expected) + " expected, found " + std::to_string(frame));
        RecordedFrame s;
        if (f[1] != "0" && f[1] != "1") lines.Fail("the held state is 0 or 1, not " + Quoted(f[1]));
        s.pointer.held = f[1] == "1";
        if (!Number(f[2], s.pointer.position.x) || !std::isfinite(s.pointer.position.x))
            lines.Fail("bad number " + Quoted(f[2]) + " for the pointer's x");
        if (!Number(f[3], s.pointer.position.y) || !std::isfinite(s.pointer.position.y))
            lines.Fail("bad number " + Quoted(f[3]) + " for the pointer's y");
        if (r.measuredClock) {
            if (!Number(f[4], s.frameSeconds) || !(s.frameSeconds >= 0.0f && s.frameSeconds <= kLongestFrame))
                lines.Fail("bad number " + Quoted(f[4]) + " for the frame time (0 to 60 seconds)");
        }
        s.screenWidth = width;
        s.screenHeight = height;
        r.frames.push_back(s);
    }
    if (lines.Next(line)) lines.Fail("nothing may follow the end line");
}

// 64-bit FNV-1a.
void Mix(std::uint64_t& h, const std::string& bytes) {
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 0x100000001b3ull;
    }
    h ^= 0xff;  // a separator, so that moving bytes between files changes the hash
    h *= 0x100000001b3ull;
}

// A data file's bytes, read by the game's own rules (a regular file, bounded): the hash must
// never hang on a pipe or fill the memory from /dev/zero. A file that breaks them is left out
// of the hash; loading the levels refuses it with its own line.
std::string FileBytes(const std::string& path) {
    try {
        return ReadDataFile(path);
    } catch (const LevelFileError&) {
        return "";
    }
}

}  // namespace

Recording ReadRecording(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw RecordingError(path + ": cannot be read");
    return ParseRecording(in, path);
}

Recording ParseRecording(std::istream& in, const std::string& file) {
    LineReader lines(in, file);
    Recording r;
    ReadHeader(lines, r);
    ReadSamples(lines, r);
    return r;
}

std::string RecordingHeader(const Recording& r) {
    std::ostringstream s;
    s << kMagic << " " << kRecordingFormat << "\n";
    s << "version " << json(r.version).dump() << "\n";
    s << "seed " << r.seed << "\n";
    s << "window [" << r.windowWidth << "," << r.windowHeight << "]\n";
    s << "level " << r.level << "\n";
    s << "developer " << (r.developer ? "true" : "false") << "\n";
    s << "no-ads " << (r.noAds ? "true" : "false") << "\n";
    s << "ab " << (r.abRanking ? (*r.abRanking ? "true" : "false") : "null") << "\n";
    s << "assets " << json(r.assets).dump() << "\n";
    s << "clock " << (r.measuredClock ? "\"measured\"" : "\"fixed\"") << "\n";
    for (const StoreEntry& e : r.store) {
        const json entry = e.isString ? json::array({"string", e.key, e.stringValue})
                                      : json::array({"int", e.key, e.intValue});
        // JSON holds only UTF-8: a stored text with other bytes (a damaged save) is recorded with
        // U+FFFD in their place. The game reads either as no sound name, so the match is the same.
        s << "store " << entry.dump(-1, ' ', false, json::error_handler_t::replace) << "\n";
    }
    s << "frames\n";
    return s.str();
}

std::string SampleLine(long long frame, const PointerSample& p, bool measuredClock, float frameSeconds) {
    std::string line = std::to_string(frame) + (p.held ? " 1 " : " 0 ") + FloatText(p.position.x) + " " +
                       FloatText(p.position.y);
    if (measuredClock) line += " " + FloatText(frameSeconds);
    return line;
}

std::string AssetsFingerprint(const std::string& assetsDir) {
    std::uint64_t h = 0xcbf29ce484222325ull;
    const std::string buildPath = assetsDir + "/levels/build.json";
    Mix(h, FileBytes(buildPath));
    try {
        for (const std::string& level : LoadBuildFile(buildPath).levelFiles) Mix(h, FileBytes(level));
    } catch (const LevelFileError&) {
        // A broken build file stops the run on its own, with its own message.
    }
    Mix(h, FileBytes(assetsDir + "/league.json"));
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", (unsigned long long)h);
    return text;
}

}  // namespace swish
