#include "scenes/level_file.h"

#include "platform/text/quoted.h"
#include "progress/keys.h"
#include "scenes/level_reach.h"

namespace swish {

namespace {

using json = nlohmann::json;
using Reader = JsonReader;

// Positions stay within the play area; the floor is at y = 0.
constexpr float kWorldLimit = 200.0f;
constexpr float kAngleLimit = 720.0f;
// Upper bounds of the lists: far beyond any level we ship, near enough that a match still ends.
constexpr size_t kMostPlacements = 32;
constexpr size_t kMostAimPoints = 32;
constexpr size_t kMostLevels = keys::kMostLevels;  // a stored "Level" is held to the same bound
constexpr size_t kLongestLevelName = 40;       // characters
constexpr size_t kLongestFileName = 255;       // bytes, as the file system allows

Placement ReadPlacement(const Reader& r, const json& v, const std::string& path) {
    Placement p;
    p.position = r.Vec(v, path, "position", kWorldLimit);
    p.euler = r.Vec(v, path, "euler", kAngleLimit);
    p.scale = r.Number(v, path, "scale", 0.25f, 4.0f);
    return p;
}

std::vector<AimPoint> ReadAimPoints(const Reader& r, const json& parent, const std::string& path, const char* key,
                                    size_t minCount) {
    std::vector<AimPoint> out;
    const json& list = r.Array(parent, path, key, minCount, kMostAimPoints);
    const std::string name = Reader::Join(path, key);
    for (size_t i = 0; i < list.size(); ++i) {
        const std::string at = Reader::Index(name, i);
        AimPoint a;
        a.offset = r.Vec(list[i], at, "offset", 20.0f);
        a.forward = r.Vec(list[i], at, "forward", 1000.0f);
        if (a.forward.sqrMagnitude() < 1e-8f) r.Fail(Reader::Join(at, "forward"), "must not be the zero vector");
        out.push_back(a);
    }
    return out;
}

}  // namespace

LevelData ParseLevel(const std::string& text, const std::string& file) {
    Reader r(file);
    const json doc = ParseJsonDocument(text, file);
    if (!doc.is_object()) r.Fail("(document)", "must be a JSON object");

    LevelData level;
    level.file = file;
    level.name = r.Text(doc, "", "name", kLongestLevelName);

    const json& player = r.Field(doc, "", "player");
    const std::string control = r.Text(player, "player", "ControlMethod", kShownCharacters);
    if (control == "Tap") level.ControlMethod = Controls::Tap;
    else if (control == "Slide") level.ControlMethod = Controls::Slide;
    else if (control == "Both") level.ControlMethod = Controls::Both;
    else r.Fail("player.ControlMethod", "must be \"Tap\", \"Slide\" or \"Both\", not " + Quoted(control));
    level.ApplyFinalHoop = r.Bool(player, "player", "ApplyFinalHoop");
    level.timeToRebuild = r.Number(player, "player", "timeToRebuild", 0.0f, 5.0f);
    level.HorizontalHelperLength = r.Number(player, "player", "HorizontalHelperLength", 0.0f, 3.0f);
    level.TargetHorizontalFocus = r.Number(player, "player", "TargetHorizontalFocus", 0.0f, 1.0f);
    level.feedbackSize = r.Number(player, "player", "feedbackSize", 0.3f, 3.0f);
    level.BallScale = r.Number(player, "player", "BallScale", 0.5f, 2.0f);
    level.isClickBotHoopWhenFinal = r.Bool(player, "player", "isClickBotHoopWhenFinal");
    level.throwPoint = r.Vec(player, "player", "throwPoint", kWorldLimit);

    const json& course = r.Array(doc, "", "course", 1, kMostPlacements);
    for (size_t i = 0; i < course.size(); ++i) level.course.push_back(ReadPlacement(r, course[i], Reader::Index("course", i)));
    level.finalHoop = ReadPlacement(r, r.Field(doc, "", "finalHoop"), "finalHoop");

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

    // Every field may be in range and the level still unplayable: a hoop no throw can score.
    if (const std::optional<Unreachable> problem = FindUnreachable(level)) r.Fail(problem->field, problem->what);
    return level;
}

LevelData LoadLevelFile(const std::string& path) { return ParseLevel(ReadDataFile(path), path); }

BuildFile LoadBuildFile(const std::string& path) {
    const json doc = ReadJsonFile(path);
    Reader r(path);
    if (!doc.is_object()) r.Fail("(document)", "must be a JSON object");
    const json& levels = r.Array(doc, "", "levels", 1, kMostLevels);
    BuildFile build;
    const std::string dir = path.substr(0, path.find_last_of('/') + 1);
    for (size_t i = 0; i < levels.size(); ++i) {
        const std::string at = Reader::Index("levels", i);
        if (!levels[i].is_string()) r.Fail(at, "must be a file name");
        const std::string name = levels[i].get<std::string>();
        bool plain = !name.empty() && name.size() <= kLongestFileName && name != "." && name != ".." &&
                     name.find('/') == std::string::npos;
        for (const unsigned char c : name) plain = plain && c >= 0x20 && c != 0x7F;
        if (!plain) r.Fail(at, "must be a plain file name in the same folder, not " + Quoted(name));
        build.levelFiles.push_back(dir + name);
    }
    return build;
}

}  // namespace swish
