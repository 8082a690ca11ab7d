// Bad level, build-list and league input: every refusal is one printable line,
// "<file>: <field>: <what is wrong>", with values quoted, escaped and cut;
// numbers beyond a double, duplicate keys and deep nesting are refused; files
// that are not regular files or are too big are never read; lists are bounded;
// and a level whose hoops no tap can score is refused at load.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "scenes/league_file.h"
#include "scenes/level_file.h"

namespace swish {
namespace {

using nlohmann::json;

// Hands broken text and files to the loaders and compares the refusal they throw with a full
// expected line. The helper `RefusalOf` turns a load into a string, so each test is a table of
// inputs and answers. Most cases are parsed from memory under the made-up name "l.json"; those
// about file type, size, file names and build lists need the real files that `DataFolder` sets up.
// The level cases start from the shipped level03.json, so an edit to that asset can change which
// refusal comes first.
const std::string kLevels = std::string(SWISH_SOURCE_DIR) + "/assets/levels/";
std::string kAssets() { return std::string(SWISH_SOURCE_DIR) + "/assets/"; }

// A file that cannot be opened gives an empty string, not an error; `Level3With` then fails in
// `json::parse`.
std::string ReadText(const std::string& path) {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Only `LevelFileError` counts as a refusal. Another exception passes through and fails the test,
// and a load that succeeds returns "(loaded)", which matches no expected refusal.
std::string RefusalOf(const std::function<void()>& load) {
    try {
        load();
    } catch (const LevelFileError& e) {
        return e.what();
    }
    return "(loaded)";
}

// One printable line: no control characters at all.
bool IsOneLine(const std::string& text) {
    // The bytes are read as unsigned because a signed char would make UTF-8 bytes such as those of
    // "…" negative, and so below 0x20.
    for (const unsigned char c : text)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

// The shipped level 3, changed as `change` says and dumped back to text.
std::string Level3With(const std::function<void(json&)>& change) {
    // `dump` writes a newline or NUL in a string as a JSON escape, so the text stays valid JSON
    // and the character reappears only once the loader has decoded it. A json object holds a key
    // once, so duplicate keys cannot be made this way.
    json j = json::parse(ReadText(kLevels + "level03.json"));
    change(j);
    return j.dump(2);
}

// `line` is the whole expected refusal, unless it ends in a space: then it is only the beginning.
struct TextCase {
    const char* description;
    std::string text;
    std::string line;
};

TEST(LevelFileInputs, EveryRefusalIsTheExactLine) {
    const std::string base = ReadText(kLevels + "level03.json");
    // `key` first in the document, spliced in as raw text (what json::dump cannot write).
    const auto withRaw = [&](const std::string& raw) { return "{" + raw + "," + base.substr(base.find('{') + 1); };
    // 1e309 is beyond a double (about 1.8e308), so it is refused as a number and quoted as
    // written; 1e39 fits a double but not a float (about 3.4e38) and fails the range check
    // instead. In the nesting case the document object is level 1 and fifteen arrays bring it to
    // 16, so the sixteenth array, at `name` plus fifteen "[0]", is refused. The NUL case passes
    // the length 7, since a plain C string would stop at "Warm".
    const std::vector<TextCase> cases = {
        {"number beyond a double", "{\"name\": \"x\", \"player\": {\"timeToRebuild\": 1e309}}",
         "l.json: player.timeToRebuild: is a number too large to hold: \"1e309\""},
        {"beyond a float, shown as written", Level3With([](json& j) { j["player"]["timeToRebuild"] = 1e39; }),
         "l.json: player.timeToRebuild: must lie between 0 and 5, not 1e+39"},
        {"a limit shown as the float it is", Level3With([](json& j) { j["player"]["feedbackSize"] = 0.2; }),
         "l.json: player.feedbackSize: must lie between 0.3 and 3, not 0.2"},
        {"vector beyond a float", Level3With([](json& j) { j["course"][0]["position"] = {1e39, 0, 0}; }),
         "l.json: course[0].position: components must lie between -200 and 200, not 1e+39"},
        {"name with a newline", Level3With([](json& j) { j["name"] = "Warm\nup"; }),
         "l.json: name: must not hold control characters, not \"Warm\\nup\""},
        {"name with a NUL", Level3With([](json& j) { j["name"] = std::string("Warm\0up", 7); }),
         "l.json: name: must not hold control characters, not \"Warm\\x00up\""},
        {"name far too long", Level3With([](json& j) { j["name"] = std::string(100000, 'n'); }),
         "l.json: name: must be 1 to 40 characters long, not 100000"},
        {"control method echoed safely", Level3With([](json& j) { j["player"]["ControlMethod"] = "Tap\r"; }),
         "l.json: player.ControlMethod: must not hold control characters, not \"Tap\\r\""},
        {"unknown control method", Level3With([](json& j) { j["player"]["ControlMethod"] = "Swipe\"s"; }),
         "l.json: player.ControlMethod: must be \"Tap\", \"Slide\" or \"Both\", not \"Swipe\\\"s\""},
        {"duplicate key", withRaw("\"name\": \"First\""), "l.json: name: appears twice in its object"},
        {"duplicate nested key", "{\"player\": {\"BallScale\": 1, \"BallScale\": 2}}",
         "l.json: player.BallScale: appears twice in its object"},
        {"syntax error inside a field", "{\n  \"player\": {\"feedbackSize\": ,}}",
         "l.json: player.feedbackSize: is not valid JSON at line 2, column 30, near \",\""},
        {"cut short", "{\"course\": [{\"position\": [1, 2",
         "l.json: course[0].position[2]: is not valid JSON: the file ends in the middle of it"},
        {"raw bytes are not echoed", "{\"name\": \x01}", "l.json: name: is not valid JSON at line 1, column 10, near \"\\x01\""},
        {"nested too deeply", "{\"name\": " + std::string(20, '[') + std::string(20, ']') + "}",
         "l.json: name" + [] { std::string s; for (int i = 0; i < 15; ++i) s += "[0]"; return s; }() +
             ": is nested too deeply (at most 16 objects and arrays inside each other)"},
        {"not an object", "[1, 2]", "l.json: (document): must be a JSON object"},
        {"course without bound", Level3With([](json& j) { for (int i = 0; i < 30; ++i) j["course"].push_back(j["course"][0]); }),
         "l.json: course: must hold at most 32 entries, not 33"},
        {"aim points without bound", Level3With([](json& j) { for (int i = 0; i < 40; ++i) j["bot"]["hoopAimPoints"].push_back(j["bot"]["hoopAimPoints"][0]); }),
         "l.json: bot.hoopAimPoints: must hold at most 32 entries, not "},
    };
    // The course case adds 30 hoops to the level's own 3, giving 33. The aim point case leaves its
    // count open, because it depends on how many points the level ships with.
    for (const TextCase& c : cases) {
        const std::string line = RefusalOf([&] { ParseLevel(c.text, "l.json"); });
        // For a case that gives only the beginning of the line, this is the one check on the rest
        // of it.
        EXPECT_TRUE(IsOneLine(line)) << c.description;
        // `rfind` from position 0 can match only at the start, so it works as a "starts with"
        // test.
        if (c.line.back() == ' ')
            EXPECT_EQ(line.rfind(c.line, 0), 0u) << c.description << ": " << line;
        else
            EXPECT_EQ(line, c.line) << c.description;
    }
}

// In range field by field, yet no tap can score: refused at load, naming the field.
TEST(LevelFileInputs, AHoopNoTapCanScoreIsRefusedAtLoad) {
    // Each value here passes its own range check and fails only in combination. A turn of 200
    // degrees about z leaves the ring 160 degrees from upright, far past the 45 allowed; a scale
    // of 0.25 is refused because the ball is set to 2.
    const std::vector<TextCase> cases = {
        {"camera at rim height", Level3With([](json& j) { j["camera"]["position"] = {0, 5.0000001, -6.5}; j["camera"]["euler"] = {0, 0, 0}; }),
         "l.json: camera: looks at the hoop at course[0] from below its ring, so a tap cannot aim into it"},
        {"camera turned away", Level3With([](json& j) { j["camera"]["euler"] = {24, 180, 0}; }),
         "l.json: camera: does not show the hoop at course[0]"},
        {"hoop turned over about z", Level3With([](json& j) { j["course"][1]["euler"] = {0, 180, 200}; }),
         "l.json: course[1].euler: the ring is tilted more than 45 degrees from level, so no ball can fall through it"},
        {"ring too small for the ball", Level3With([](json& j) { j["course"][0]["scale"] = 0.25; j["player"]["BallScale"] = 2; }),
         "l.json: course[0].scale: the ring is too small for the ball (player.BallScale 2)"},
        {"final hoop out of sight", Level3With([](json& j) { j["finalHoop"]["position"] = {0, 0, -20}; }),
         "l.json: camera: does not show the hoop at finalHoop"},
    };
    for (const TextCase& c : cases)
        EXPECT_EQ(RefusalOf([&] { ParseLevel(c.text, "l.json"); }), c.line) << c.description;
}

TEST(LeagueFileInputs, EveryRefusalIsTheExactLine) {
    const std::string good = ReadText(kAssets() + "league.json");
    // `name` is raw JSON, quotes included, and goes to the first player only; the others are all
    // "P". That pins a name refusal to `players[0]`. Seven players is also the least that
    // loader_fuzz_test.cpp accepts from a loaded league.
    const auto players = [](int n, const std::string& name) {
        std::string list;
        for (int i = 0; i < n; ++i)
            list += std::string(i ? "," : "") + "{\"name\": " + (i ? "\"P\"" : name) + ", \"country\": 1, \"cups\": 3}";
        return "{\"players\": [" + list + "]}";
    };
    // The 64-bit case swaps the 3 of the first "3}" for 2^64, one more than an unsigned 64-bit
    // integer can hold. It must be refused as out of range, not wrapped round to 0.
    const std::vector<TextCase> cases = {
        {"a name with a newline", players(7, "\"Ad\\na\""), "l.json: players[0].name: must not hold control characters, not \"Ad\\na\""},
        {"a name far too long", players(7, "\"" + std::string(3000, 'n') + "\""),
         "l.json: players[0].name: must be 1 to 16 characters long, not 3000"},
        {"too many players", players(101, "\"A\""), "l.json: players: must hold at most 100 entries, not 101"},
        {"a duplicate key", "{\"players\": [], \"players\": []}", "l.json: players: appears twice in its object"},
        {"cups beyond a double", "{\"players\": [{\"name\": \"A\", \"country\": 1, \"cups\": 1e999}]}",
         "l.json: players[0].cups: is a number too large to hold: \"1e999\""},
        {"cups beyond 64 bits", players(7, "\"A\"").replace(players(7, "\"A\"").find("3}"), 1, "18446744073709551616"),
         "l.json: players[0].cups: must be a whole number from 0 to 100000"},
        {"not an object", "[]", "l.json: (document): must be a JSON object"},
    };
    for (const TextCase& c : cases) {
        const std::string line = RefusalOf([&] { ParseLeague(c.text, "l.json"); });
        EXPECT_TRUE(IsOneLine(line)) << c.description;
        EXPECT_EQ(line, c.line) << c.description;
    }
    // The shipped league must load, or a loader that refused everything could go unnoticed.
    EXPECT_EQ(RefusalOf([&] { ParseLeague(good, "l.json"); }), "(loaded)");
}

// Gives each test its own new folder, so files of one test cannot be seen by another or by a
// parallel run.
class DataFolder : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = ::testing::TempDir() + "swish-levels-XXXXXX";
        // `mkdtemp` writes the chosen name over the six X's, so it needs a writable buffer, and
        // `dir_` may be set only afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override {
        std::error_code ec;
        // The error code form does not throw if the clean-up fails. Symbolic links are removed
        // themselves, not followed, so /dev/zero is untouched.
        std::filesystem::remove_all(dir_, ec);
    }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }
    void Write(const std::string& name, const std::string& text) const {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before a loader opens it. An earlier file of that name is replaced.
        std::ofstream(Path(name), std::ios::binary) << text;
    }
    std::string dir_;
};

TEST_F(DataFolder, FilesThatAreNotRegularOrTooBigAreNeverRead) {
    // Opening a FIFO to read blocks until someone writes, and /dev/zero never ends, so a loader
    // that tried to read either would hang here.
    ASSERT_EQ(mkfifo(Path("fifo.json").c_str(), 0644), 0);
    std::filesystem::create_symlink("/dev/zero", Path("zero.json"));
    // One byte over the limit.
    Write("big.json", std::string(kMostJsonBytes + 1, ' '));
    std::filesystem::create_directory(Path("folder.json"));
    struct Case {
        const char* name;
        std::string line;
    };
    const Case cases[] = {
        {"fifo.json", Path("fifo.json") + ": (file): is not a regular file"},
        {"zero.json", Path("zero.json") + ": (file): is not a regular file"},
        {"folder.json", Path("folder.json") + ": (file): is not a regular file"},
        {"big.json", Path("big.json") + ": (file): is larger than 1024 KiB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RefusalOf([&] { LoadLevelFile(Path(c.name)); }), c.line);
        EXPECT_EQ(RefusalOf([&] { LoadLeagueFile(Path(c.name)); }), c.line);
    }
    // A level named through a build list is refused the same way.
    Write("build.json", R"({"levels": ["fifo.json"]})");
    // The build list itself loads, since it only names the level; the refusal comes when that
    // level is opened. The name has by then become a path in the build list's folder.
    const BuildFile build = LoadBuildFile(Path("build.json"));
    EXPECT_EQ(RefusalOf([&] { LoadLevelFile(build.levelFiles.at(0)); }), Path("fifo.json") + ": (file): is not a regular file");
}

TEST_F(DataFolder, BuildListRefusalsAreTheExactLine) {
    struct Case {
        const char* description;
        std::string text;
        std::string what;  // after "<build.json>: "
    };
    // Both escapes are decoded by the JSON parser, so the loader sees a real NUL or newline. As a
    // C string the NUL name would end after "level01.json" and pass for a good one. The long name
    // has 302 characters, of which the message shows 40.
    const std::vector<Case> cases = {
        {"not an object", "[\"level01.json\"]", "(document): must be a JSON object"},
        {"a NUL inside the name", "{\"levels\": [\"level01.json\\u0000x\"]}",
         "levels[0]: must be a plain file name in the same folder, not \"level01.json\\x00x\""},
        {"a newline inside the name", "{\"levels\": [\"level\\n01.json\"]}",
         "levels[0]: must be a plain file name in the same folder, not \"level\\n01.json\""},
        {"a long name is cut", "{\"levels\": [\"" + std::string(300, 'a') + "/x\"]}",
         "levels[0]: must be a plain file name in the same folder, not \"" + std::string(40, 'a') + "…\""},
        {"a path", "{\"levels\": [\"../level01.json\"]}",
         "levels[0]: must be a plain file name in the same folder, not \"../level01.json\""},
        {"a duplicate key", "{\"levels\": [\"a.json\"], \"levels\": [\"b.json\"]}", "levels: appears twice in its object"},
        {"no bound", "{\"levels\": [" + [] { std::string s; for (int i = 0; i < 201; ++i) s += std::string(i ? "," : "") + "\"l.json\""; return s; }() + "]}",
         "levels: must hold at most 200 entries, not 201"},
    };
    for (const Case& c : cases) {
        // Every case overwrites the same build.json, so the expected path stays the same.
        Write("build.json", c.text);
        EXPECT_EQ(RefusalOf([&] { LoadBuildFile(Path("build.json")); }), Path("build.json") + ": " + c.what)
            << c.description;
    }
}

TEST_F(DataFolder, AFileNameWithANewlineStaysOnOneLine) {
    Write("bad\nname.json", "{");
    const std::string line = RefusalOf([&] { LoadLevelFile(Path("bad\nname.json")); });
    EXPECT_TRUE(IsOneLine(line)) << line;
    // The expected name holds a backslash and an "n", where the file on disk has a real newline.
    // The lone "{" ends before a key is reached, hence "(document)".
    EXPECT_EQ(line, Path("bad\\nname.json") + ": (document): is not valid JSON: the file ends in the middle of it");
}

}  // namespace
}  // namespace swish
