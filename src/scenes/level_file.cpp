/*
 * Turns JSON text into checked level data and a checked list of level paths. ParseLevel and
 * LoadBuildFile walk the parsed document through a Reader, whose accessors look up one key, test
 * its type and range, and throw LevelFileError at the first problem. File text comes from
 * ReadFile, and two helpers read the hoop placements and aim points that repeat within a level. A
 * result is returned by value only after its last check has passed, so a caller never sees a
 * half-filled level. Keys that no read asks for are ignored.
 */
#include "scenes/level_file.h"

#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace swish {

namespace {

using json = nlohmann::json;

// Walks a JSON document and names every field by its path ("course[2].euler").
class Reader {
public:
    explicit Reader(std::string file) : file_(std::move(file)) {}

    // Since this never returns, the accessors need no else after a failed check: the lines below a
    // Fail call run only with a value that passed.
    [[noreturn]] void Fail(const std::string& field, const std::string& what) const {
        throw LevelFileError(file_ + ": " + field + ": " + what);
    }

    // Hands back a reference into the parsed document, not a copy, so the document must outlive
    // it. An explicit null counts as present; only an absent key is reported as missing.
    const json& Field(const json& parent, const std::string& path, const char* key) const {
        if (!parent.is_object()) Fail(path, "must be an object");
        auto it = parent.find(key);
        if (it == parent.end()) Fail(Join(path, key), "is missing");
        return *it;
    }

    float Number(const json& parent, const std::string& path, const char* key, float min, float max) const {
        const json& v = Field(parent, path, key);
        const std::string name = Join(path, key);
        if (!v.is_number()) Fail(name, "must be a number");
        const double d = v.get<double>();
        // NaN compares false with both bounds, so the range test below could not catch it.
        if (!std::isfinite(d)) Fail(name, "must be a finite number");
        if (d < min || d > max) Fail(name, "must lie between " + Show(min) + " and " + Show(max) + ", not " + Show(float(d)));
        return float(d);
    }

    bool Bool(const json& parent, const std::string& path, const char* key) const {
        const json& v = Field(parent, path, key);
        if (!v.is_boolean()) Fail(Join(path, key), "must be true or false");
        return v.get<bool>();
    }

    std::string Text(const json& parent, const std::string& path, const char* key) const {
        const json& v = Field(parent, path, key);
        if (!v.is_string()) Fail(Join(path, key), "must be a string");
        return v.get<std::string>();
    }

    // The limit applies to each component, not to the vector's length: with a limit of 200, [200,
    // 200, 200] passes although it is about 346 long.
    Vector3 Vec(const json& parent, const std::string& path, const char* key, float limit) const {
        const json& v = Field(parent, path, key);
        const std::string name = Join(path, key);
        if (!v.is_array() || v.size() != 3) Fail(name, "must be an array of three numbers [x, y, z]");
        float c[3];
        for (size_t i = 0; i < 3; ++i) {
            if (!v[i].is_number() || !std::isfinite(v[i].get<double>())) Fail(name, "must be an array of three numbers [x, y, z]");
            c[i] = v[i].get<float>();
            if (std::fabs(c[i]) > limit) Fail(name, "components must lie between -" + Show(limit) + " and " + Show(limit));
        }
        return Vector3{c[0], c[1], c[2]};
    }

    // Checks the container only; the caller validates each entry and names it with Index.
    const json& Array(const json& parent, const std::string& path, const char* key, size_t minCount) const {
        const json& v = Field(parent, path, key);
        const std::string name = Join(path, key);
        if (!v.is_array()) Fail(name, "must be an array");
        if (v.size() < minCount) Fail(name, minCount == 1 ? "must hold at least one entry" : "must hold at least " + std::to_string(minCount) + " entries");
        return v;
    }

    // An empty path stands for the document root, so Join("", "name") gives "name" without a
    // leading dot, while Join("course[2]", "euler") gives "course[2].euler".
    static std::string Join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
    static std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

private:
    // A stream prints 200 and 0.25 in short form, where std::to_string would give 200.000000 and
    // 0.250000.
    static std::string Show(float v) {
        std::ostringstream s;
        s << v;
        return s.str();
    }
    std::string file_;
};

// Positions stay within the play area; the floor is at y = 0.
constexpr float kWorldLimit = 200.0f;
// Degrees per component, two full turns either way, so angles such as -90 or 450 need not be
// normalized first.
constexpr float kAngleLimit = 720.0f;

Placement ReadPlacement(const Reader& r, const json& v, const std::string& path) {
    Placement p;
    p.position = r.Vec(v, path, "position", kWorldLimit);
    p.euler = r.Vec(v, path, "euler", kAngleLimit);
    // The lower bound keeps scale above zero, which ReachOf relies on when it divides by
    // hoop.scale.
    p.scale = r.Number(v, path, "scale", 0.25f, 4.0f);
    return p;
}

std::vector<AimPoint> ReadAimPoints(const Reader& r, const json& parent, const std::string& path, const char* key,
                                    size_t minCount) {
    std::vector<AimPoint> out;
    const json& list = r.Array(parent, path, key, minCount);
    const std::string name = Reader::Join(path, key);
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = Reader::Index(name, i);
        AimPoint a;
        a.offset = r.Vec(list[i], at, "offset", 20.0f);
        a.forward = r.Vec(list[i], at, "forward", 1000.0f);
        // The threshold is on the squared length, so a vector shorter than 0.0001 counts as zero:
        // [0, 0, 0.00005] squares to 2.5e-9 and is refused. A vector that passes is stored as
        // given, not normalized.
        if (a.forward.sqrMagnitude() < 1e-8f) r.Fail(Reader::Join(at, "forward"), "must not be the zero vector");
        out.push_back(a);
    }
    return out;
}

}  // namespace

LevelData ParseLevel(const std::string& text, const std::string& file) {
    Reader r(file);
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw LevelFileError(file + ": (document): is not valid JSON (" + e.what() + ")");
    }
    // Tested here so that the message has a name for the root, whose own path is the empty string.
    if (!doc.is_object()) r.Fail("(document)", "must be a JSON object");

    LevelData level;
    level.file = file;
    level.name = r.Text(doc, "", "name");

    const json& player = r.Field(doc, "", "player");
    const std::string control = r.Text(player, "player", "ControlMethod");
    // Matching is exact and case-sensitive, so "tap" ends in the Fail branch.
    if (control == "Tap") level.ControlMethod = Controls::Tap;
    else if (control == "Slide") level.ControlMethod = Controls::Slide;
    else if (control == "Both") level.ControlMethod = Controls::Both;
    else r.Fail("player.ControlMethod", "must be \"Tap\", \"Slide\" or \"Both\", not \"" + control + "\"");
    level.ApplyFinalHoop = r.Bool(player, "player", "ApplyFinalHoop");
    level.timeToRebuild = r.Number(player, "player", "timeToRebuild", 0.0f, 5.0f);
    level.HorizontalHelperLength = r.Number(player, "player", "HorizontalHelperLength", 0.0f, 3.0f);
    level.TargetHorizontalFocus = r.Number(player, "player", "TargetHorizontalFocus", 0.0f, 1.0f);
    level.feedbackSize = r.Number(player, "player", "feedbackSize", 0.3f, 3.0f);
    level.BallScale = r.Number(player, "player", "BallScale", 0.5f, 2.0f);
    level.isClickBotHoopWhenFinal = r.Bool(player, "player", "isClickBotHoopWhenFinal");
    level.throwPoint = r.Vec(player, "player", "throwPoint", kWorldLimit);

    const json& course = r.Array(doc, "", "course", 1);
    for (size_t i = 0; i < course.size(); ++i) level.course.push_back(ReadPlacement(r, course[i], Reader::Index("course", i)));
    // The final hoop must be present and valid even when ApplyFinalHoop is false.
    level.finalHoop = ReadPlacement(r, r.Field(doc, "", "finalHoop"), "finalHoop");

    // The key itself is required: a level without a bot says so with null, which leaves level.bot
    // empty, while leaving the key out is an error.
    const json& bot = r.Field(doc, "", "bot");
    if (!bot.is_null()) {
        if (!bot.is_object()) r.Fail("bot", "must be an object or null (no bot)");
        BotData b;
        b.timeToRebuild = r.Number(bot, "bot", "timeToRebuild", 0.0f, 5.0f);
        b.throwPoint = r.Vec(bot, "bot", "throwPoint", kWorldLimit);
        b.hoopAimPoints = ReadAimPoints(r, bot, "bot", "hoopAimPoints", 1);
        b.finalAimPoints = ReadAimPoints(r, bot, "bot", "finalAimPoints", 1);
        level.bot = b;
    }

    const json& camera = r.Field(doc, "", "camera");
    level.camera.position = r.Vec(camera, "camera", "position", kWorldLimit);
    level.camera.euler = r.Vec(camera, "camera", "euler", kAngleLimit);
    level.camera.fieldOfView = r.Number(camera, "camera", "fieldOfView", 20.0f, 100.0f);
    return level;
}

namespace {
// Binary mode hands over the bytes without newline translation. An empty file gives an empty
// string, which the JSON parser then rejects.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw LevelFileError(path + ": (file): cannot be read");
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
}  // namespace

LevelData LoadLevelFile(const std::string& path) { return ParseLevel(ReadFile(path), path); }

BuildFile LoadBuildFile(const std::string& path) {
    const std::string text = ReadFile(path);
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        throw LevelFileError(path + ": (document): is not valid JSON (" + e.what() + ")");
    }
    Reader r(path);
    const json& levels = r.Array(doc, "", "levels", 1);
    BuildFile build;
    // Keeps the folder with its slash: "data/build.json" gives "data/". Without a slash,
    // find_last_of returns npos, adding 1 wraps to 0 and dir is empty, so the names stay relative
    // to the working directory.
    const std::string dir = path.substr(0, path.find_last_of('/') + 1);
    for (size_t i = 0; i < levels.size(); ++i) {
        if (!levels[i].is_string()) r.Fail(Reader::Index("levels", i), "must be a file name");
        const std::string name = levels[i].get<std::string>();
        // The two-dot test matches anywhere in the name, so "a..b.json" is refused as well as
        // "..". The level files are not opened here, so a missing one shows up only when it is
        // loaded.
        if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
            r.Fail(Reader::Index("levels", i), "must be a plain file name in the same folder");
        build.levelFiles.push_back(dir + name);
    }
    return build;
}

}  // namespace swish
