/*
 * Turns a file on disk into checked values, in stages. ReadDataFile brings in the bytes,
 * ParseJsonDocument builds the document while a PathTracker listens to the parser's events, and
 * JsonReader then takes single fields out and checks their type and range. The stages share no
 * state but the file's name, which each needs for its messages. Refusals in all of them end in
 * FailAt, which throws, so code after a check can rely on what was checked.
 */
#include "scenes/json_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <set>
#include <vector>

#include "platform/text/number_text.h"
#include "platform/text/quoted.h"

namespace swish {

namespace {

using json = nlohmann::json;

// Messages name the file as given, made printable (a path may hold anything).
std::string FileName(const std::string& file) { return OneLine(file, 200); }

// The field is cut and made printable here, but `what` goes in as it is: callers must quote any
// text they take from the file. An empty field stands for the document as a whole.
[[noreturn]] void FailAt(const std::string& file, const std::string& field, const std::string& what) {
    throw LevelFileError(FileName(file) + ": " + (field.empty() ? "(document)" : OneLine(field, 200)) + ": " + what);
}

// Follows the parser through the document, so that every problem it meets can be named by the
// field it is in, and refuses a key that appears twice in one object.
class PathTracker {
public:
    // Keeps only a reference to the name, so the string must outlive the tracker.
    explicit PathTracker(const std::string& file) : file_(file) {}

    bool Event(int depth, json::parse_event_t event, const json& parsed) {
        switch (event) {
            case json::parse_event_t::object_start:
            case json::parse_event_t::array_start:
                // The depth counts the containers already open, 0 for the outermost. With a limit
                // of 16, the sixteenth level arrives with depth 15 and passes, the seventeenth
                // with 16 and is refused.
                if (depth >= kMostJsonDepth)
                    FailAt(file_, Path(), "is nested too deeply (at most " + std::to_string(kMostJsonDepth) +
                                              " objects and arrays inside each other)");
                frames_.push_back({event == json::parse_event_t::array_start, 0, {}, {}, false});
                break;
            case json::parse_event_t::key: {
                Frame& top = frames_.back();
                top.key = parsed.get<std::string>();
                top.hasKey = true;
                // The key is stored before this test so that Path() already names the repeated
                // member. Without the test the parser would accept the duplicate silently.
                if (!top.keys.insert(top.key).second) FailAt(file_, Path(), "appears twice in its object");
                break;
            }
            case json::parse_event_t::value:
                Completed();
                break;
            case json::parse_event_t::object_end:
            case json::parse_event_t::array_end:
                // The finished container leaves the stack first, so that Completed() counts it as
                // an entry of its parent. In [[1,2],3] the inner end moves the outer index from 0
                // to 1, and the 3 is met at [1].
                frames_.pop_back();
                Completed();
                break;
        }
        // True keeps the parsed value; false would make the library drop it from the document.
        return true;
    }

    // The field the parser is in: "course[2].position".
    std::string Path() const {
        // Joins the open containers from the outside in: an object at key "course", an array at
        // index 2 and an object at key "position" give "course[2].position". An object whose first
        // key is still to come adds nothing, and with no container open the path is empty.
        std::string path;
        for (const Frame& f : frames_) {
            if (f.array)
                path += "[" + std::to_string(f.index) + "]";
            else if (f.hasKey)
                path += (path.empty() ? "" : ".") + f.key;
        }
        return path;
    }

private:
    struct Frame {
        bool array;
        std::size_t index;  // arrays: the entry being read
        std::string key;    // objects: the member being read
        std::set<std::string> keys;
        // Tells an object with no key read yet from one whose key is the empty string.
        bool hasKey;
    };
    // Moves an array on to its next entry once a value is complete. Objects need no step, as their
    // next key replaces the old one; the stack is empty after the outermost value.
    void Completed() {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
    }

    const std::string& file_;
    std::vector<Frame> frames_;
};

// "line 3, column 14" of a byte offset counted from 1.
std::string Place(const std::string& text, std::size_t byte) {
    int line = 1, column = 1;
    for (std::size_t i = 0; i + 1 < byte && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The text between the first pair of single quotes of a library message (the token it means).
std::string QuotedToken(const std::string& message) {
    const std::size_t open = message.find('\'');
    // With no opening quote, `close` becomes npos as well, so either missing quote gives an empty
    // token.
    const std::size_t close = open == std::string::npos ? open : message.find('\'', open + 1);
    return close == std::string::npos ? "" : message.substr(open + 1, close - open - 1);
}

}  // namespace

std::string ReadDataFile(const std::string& path) {
    // Non-blocking, so that a FIFO cannot stop the game in open(); it is refused below.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) FailAt(path, "(file)", "cannot be read (" + std::string(std::strerror(errno)) + ")");
    struct stat st {};
    if (fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        // The descriptor is a plain int that nothing closes on its own, so it must be closed
        // before FailAt throws.
        close(fd);
        FailAt(path, "(file)", "is not a regular file");
    }
    // Room for the file as it stands and one byte more, grown should the file
    // grow while it is read; a byte past the limit shows a file too large.
    std::string text;
    std::size_t size = 0;
    text.resize(std::min(std::size_t(st.st_size), kMostJsonBytes) + 1);
    for (;;) {
        if (size == text.size()) {
            if (size > kMostJsonBytes) break;
            // Reached only with size between 1 and the limit, so the buffer always grows and the
            // next read never asks for zero bytes.
            text.resize(std::min(2 * size, kMostJsonBytes + 1));
        }
        const ssize_t got = read(fd, text.data() + size, text.size() - size);
        // A signal interrupted the read before any data came; it is simply tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            close(fd);
            FailAt(path, "(file)", "cannot be read (" + std::string(std::strerror(errno)) + ")");
        }
        if (got == 0) break;
        size += std::size_t(got);
    }
    close(fd);
    if (size > kMostJsonBytes)
        FailAt(path, "(file)", "is larger than " + std::to_string(kMostJsonBytes / 1024) + " KiB");
    // Drops the spare room, which would otherwise reach the parser as zero bytes after the text.
    text.resize(size);
    return text;
}

json ParseJsonDocument(const std::string& text, const std::string& file) {
    // Declared outside the try block so that the handlers can still ask where the parser stood.
    PathTracker tracker(file);
    try {
        // A LevelFileError thrown by the tracker is not a json::exception, so it passes the
        // handlers below with its message intact.
        return json::parse(text, [&](int depth, json::parse_event_t event, json& parsed) {
            return tracker.Event(depth, event, parsed);
        });
    } catch (const json::parse_error& e) {
        // The library counts the end of input as one more byte, so a position past the text means
        // that it ran out too early.
        if (e.byte > text.size())
            FailAt(file, tracker.Path(), "is not valid JSON: the file ends in the middle of it");
        std::string what = "is not valid JSON at " + Place(text, e.byte);
        // Positions count from 1; the test keeps a position of 0 from wrapping around in the
        // subtraction.
        if (e.byte >= 1) what += ", near " + Quoted(text.substr(e.byte - 1, 1));
        FailAt(file, tracker.Path(), what);
    } catch (const json::out_of_range& e) {
        // The one range error of parsing: a number beyond what a double holds (1e309).
        FailAt(file, tracker.Path(), "is a number too large to hold: " + Quoted(QuotedToken(e.what())));
    } catch (const json::exception& e) {
        // The base class of the two above, so it has to be caught last.
        FailAt(file, tracker.Path(), "is not valid JSON");
    }
}

json ReadJsonFile(const std::string& path) { return ParseJsonDocument(ReadDataFile(path), path); }

// ----- JsonReader ---------------------------------------------------------------------------

void JsonReader::Fail(const std::string& field, const std::string& what) const { FailAt(file_, field, what); }

// The result refers into `parent`, so the document must stay alive while it is used.
const json& JsonReader::Field(const json& parent, const std::string& path, const char* key) const {
    if (!parent.is_object()) Fail(path, "must be an object");
    auto it = parent.find(key);
    if (it == parent.end()) Fail(Join(path, key), "is missing");
    return *it;
}

std::string JsonReader::Show(double v) { return ShortestText(v); }

std::string JsonReader::Show(float v) { return ShortestText(v); }

float JsonReader::Number(const json& parent, const std::string& path, const char* key, float min, float max) const {
    const json& v = Field(parent, path, key);
    const std::string name = Join(path, key);
    if (!v.is_number()) Fail(name, "must be a number");
    const double d = v.get<double>();
    // Compared as a double, before narrowing: 5.00000001 against a maximum of 5 is refused, though
    // as a float it would round to 5. The negated form would also refuse a NaN.
    if (!(d >= double(min) && d <= double(max)))
        Fail(name, "must lie between " + Show(min) + " and " + Show(max) + ", not " + Show(d));
    return float(d);
}

int JsonReader::Whole(const json& v, const std::string& field, int min, int max) const {
    const std::string range = "must be a whole number from " + std::to_string(min) + " to " + std::to_string(max);
    // Tested first, while the value is still unsigned: 18446744073709551615 would turn into -1 as
    // a long long and be reported as the wrong number.
    if (v.is_number_unsigned() && v.get<unsigned long long>() > (unsigned long long)max)
        Fail(field, range + ", not " + v.dump());
    // Goes by how the number is written: 3.0 is a floating-point value to the library and is
    // refused.
    if (!v.is_number_integer()) Fail(field, range);
    const long long n = v.get<long long>();
    if (n < min || n > max) Fail(field, range + ", not " + std::to_string(n));
    return int(n);
}

bool JsonReader::Bool(const json& parent, const std::string& path, const char* key) const {
    const json& v = Field(parent, path, key);
    if (!v.is_boolean()) Fail(Join(path, key), "must be true or false");
    return v.get<bool>();
}

std::string JsonReader::Text(const json& parent, const std::string& path, const char* key,
                             std::size_t mostCharacters) const {
    const json& v = Field(parent, path, key);
    const std::string name = Join(path, key);
    if (!v.is_string()) Fail(name, "must be a string");
    const std::string text = v.get<std::string>();
    // The bytes are taken as unsigned, so those of 0x80 and above, which make up non-ASCII
    // letters, are not mistaken for control characters.
    for (const unsigned char c : text)
        if (c < 0x20 || c == 0x7F) Fail(name, "must not hold control characters, not " + Quoted(text));
    const std::size_t count = CharacterCount(text);
    if (count == 0 || count > mostCharacters)
        Fail(name, "must be 1 to " + std::to_string(mostCharacters) + " characters long, not " +
                       std::to_string(count));
    return text;
}

Vector3 JsonReader::Vec(const json& parent, const std::string& path, const char* key, float limit) const {
    const json& v = Field(parent, path, key);
    const std::string name = Join(path, key);
    if (!v.is_array() || v.size() != 3) Fail(name, "must be an array of three numbers [x, y, z]");
    float c[3];
    for (std::size_t i = 0; i < 3; ++i) {
        if (!v[i].is_number()) Fail(name, "must be an array of three numbers [x, y, z]");
        const double d = v[i].get<double>();
        // The limit is inclusive on both sides and, as in Number, is tested before the value is
        // narrowed to a float.
        if (!(std::fabs(d) <= double(limit)))
            Fail(name, "components must lie between -" + Show(limit) + " and " + Show(limit) + ", not " + Show(d));
        c[i] = float(d);
    }
    return Vector3{c[0], c[1], c[2]};
}

const json& JsonReader::Array(const json& parent, const std::string& path, const char* key, std::size_t minCount,
                              std::size_t maxCount) const {
    const json& v = Field(parent, path, key);
    const std::string name = Join(path, key);
    if (!v.is_array()) Fail(name, "must be an array");
    if (v.size() < minCount)
        Fail(name, minCount == 1 ? "must hold at least one entry"
                                 : "must hold at least " + std::to_string(minCount) + " entries, not " + std::to_string(v.size()));
    if (v.size() > maxCount)
        Fail(name, "must hold at most " + std::to_string(maxCount) + " entries, not " + std::to_string(v.size()));
    return v;
}

std::size_t CharacterCount(const std::string& text) {
    std::size_t n = 0;
    // Continuation bytes have the top bits 10. "é" is 0xC3 0xA9: the first byte counts, the second
    // does not, which gives one character.
    for (const unsigned char c : text) n += (c & 0xC0) != 0x80;
    return n;
}

}  // namespace swish
