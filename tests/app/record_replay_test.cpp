// Recording and replay through the real command line: a recorded autoplay run
// replays to byte-identical reports on every control method, from a fresh save
// and from one with progress (adverts on); the recorder refuses nothing it
// wrote, and a damaged file is refused with its line before anything is played.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/app_test_folder.h"
#include "app/build_info.h"
#include "app/replay/recording.h"
#include "app/replay/recording_writer.h"
#include "platform/input/input.h"
#include "platform/store/save_database.h"
#include "platform/store/store.h"
#include "scenes/build_list.h"

namespace swish {
namespace {

using testing::AppTestFolder;
using testing::ReadText;
using testing::RunCommand;
using testing::WriteText;

// Flattens the whole store to "key=value" strings, so two states of a save can be compared as
// vectors and a mismatch prints readable entries. The comparison counts order as well as content.
std::vector<std::string> StoreLines(const std::string& savePath) {
    std::unique_ptr<SaveDatabase> save = SaveDatabase::Open(savePath);
    Store store(*save);
    std::vector<std::string> lines;
    for (const StoreEntry& e : store.Entries())
        lines.push_back(e.key + "=" + (e.isString ? e.stringValue : std::to_string(e.intValue)));
    return lines;
}

// Levels are numbered from 1 but the vector from 0: level 4 reads levels[3]. A level of -1 would
// turn into a huge index through size_t, so the caller asks only when the level is above 0.
Controls ControlsOf(int level) {
    const GameBuild build = LoadGameBuild(testing::SourceAssets(), false);
    return build.levels[size_t(level - 1)].ControlMethod;
}

// One row of the table below. The name becomes part of the test's name, so GoogleTest needs it to
// be unique and made of letters, digits and underscores.
struct ReplayCase {
    const char* name;
    int level;            // -1: the saved level
    Controls controls;    // what that level plays with (checked, so the table covers all three)
    // Also the number of report lines expected, as each finished match writes one.
    int matches;
    const char* skill;
    bool ads;
    int warmUpMatches;    // played on the save before the recording starts
};

class RecordThenReplay : public ::testing::TestWithParam<ReplayCase> {};

// Records a run, replays it from the recording alone, then compares both the printed output and
// the report files. The replay gets no seed, level or save on its command line, so whatever it
// needs of these has to come out of the recording.
TEST_P(RecordThenReplay, GivesByteIdenticalReports) {
    const ReplayCase& c = GetParam();
    AppTestFolder folder;
    const std::string save = folder.Path("save.db"), recording = folder.Path("run.rec");
    const std::string recorded = folder.Path("recorded.jsonl"), replayed = folder.Path("replayed.jsonl");
    // The row with level -1 has no fixed level to look up, so its controls value goes unchecked.
    if (c.level > 0) {
        ASSERT_EQ(ControlsOf(c.level), c.controls) << "the table is meant to cover this control method";
    }
    // Runs on the same save with another seed and without recording, so the recorded run starts
    // from a store that has already been played on.
    if (c.warmUpMatches > 0) {
        ASSERT_EQ(RunCommand({"--headless", "--autoplay", "--matches", std::to_string(c.warmUpMatches), "--seed", "3",
                              "--no-ads", "--save", save}),
                  0);
    }

    std::vector<std::string> args{"--headless", "--autoplay", "--matches", std::to_string(c.matches), "--seed", "21",
                                  "--skill", c.skill, "--save", save, "--record", recording, "--report", recorded};
    if (c.level > 0) {
        args.insert(args.end(), {"--level", std::to_string(c.level)});
    }
    if (!c.ads) args.push_back("--no-ads");
    std::string recordOut, err;
    ASSERT_EQ(RunCommand(args, &recordOut, &err), 0) << err;
    // Taken after the recording and before the replay: the run being recorded may change the save,
    // and only changes made by the replay should show up in the last check.
    const std::vector<std::string> saveAfterRecording = StoreLines(save);

    std::string replayOut;
    ASSERT_EQ(RunCommand({"--replay", recording, "--report", replayed}, &replayOut, &err), 0) << err;
    EXPECT_EQ(err, "");
    EXPECT_EQ(replayOut, recordOut);
    const std::string a = ReadText(recorded), b = ReadText(replayed);
    // Two empty reports would also be equal, so the line count proves that the matches were really
    // reported: 2 lines for "tap", 1 for "slide".
    EXPECT_EQ(std::count(a.begin(), a.end(), '\n'), c.matches) << a;
    EXPECT_EQ(b, a);
    if (c.level > 0) {
        // The comma after the number keeps level 3 from being found in a longer number such as 30.
        EXPECT_NE(a.find("\"level\":" + std::to_string(c.level) + ","), std::string::npos) << a;
    }
    EXPECT_EQ(StoreLines(save), saveAfterRecording) << "a replay plays on a copy, never on the player's save";
}

INSTANTIATE_TEST_SUITE_P(
    LevelsAndControls, RecordThenReplay,
    ::testing::Values(ReplayCase{"tap", 4, Controls::Tap, 2, "0.8", false, 0},
                      ReplayCase{"slide", 5, Controls::Slide, 1, "0.8", false, 0},
                      ReplayCase{"both", 3, Controls::Both, 1, "0.6", false, 0},
                      ReplayCase{"saved_level_with_progress_and_adverts", -1, Controls::Both, 2, "1", true, 3}),
    [](const ::testing::TestParamInfo<ReplayCase>& info) { return std::string(info.param.name); });

// ----- Damaged recordings -----------------------------------------------------------------

// A small valid recording of a plain headless run.
class DamagedRecording : public ::testing::Test {
public:
    // Makes a fresh 12-frame recording for each test and keeps it twice: text holds the exact
    // bytes, lines the same content without line ends. A failed ASSERT here makes GoogleTest skip
    // the test's body, so the tests can rely on both being filled.
    void SetUp() override {
        good = folder.Path("good.rec");
        ASSERT_EQ(RunCommand({"--headless", "--frames", "12", "--seed", "4", "--save", folder.Path("save.db"),
                              "--record", good}),
                  0);
        text = ReadText(good);
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    // The line number (from 1) of the first line that starts with `start`.
    int LineOf(const std::string& start) const {
        // rfind with position 0 tries only the start of the line. Callers looking for a frame add
        // a space to its number, so "1 " does not stop at "10 " or "11 ".
        for (size_t i = 0; i < lines.size(); ++i)
            if (lines[i].rfind(start, 0) == 0) return int(i) + 1;
        // Callers use the result as an index or in an expected message without checking it, so
        // what they look for must be in the recording.
        return -1;
    }
    // Ends every line with a newline, the last one too, so that edited lines are not mistaken for
    // a file cut in the middle of a line.
    std::string Joined(const std::vector<std::string>& ls) const {
        std::string s;
        for (const std::string& l : ls) s += l + "\n";
        return s;
    }

    AppTestFolder folder;
    std::string good, text;
    std::vector<std::string> lines;
};

// Parses from memory; the path passed along is only the name that refusals start with. The seed
// and frame count come from the command in SetUp, and level is -1 because that command named none.
TEST_F(DamagedRecording, TheRecordersOwnFileReadsBackWhole) {
    std::istringstream in(text);
    const Recording r = ParseRecording(in, good);
    EXPECT_EQ(r.seed, 4u);
    EXPECT_EQ(r.frames.size(), 12u);
    EXPECT_FALSE(r.measuredClock);
    EXPECT_EQ(r.level, -1);
}

TEST(Recording, AWindowsSizeChangesAndFrameTimesReadBackFrameByFrame) {
    AppTestFolder folder;
    const std::string path = folder.Path("sizes.rec");
    Recording start;
    start.version = SWISH_VERSION;
    start.windowWidth = 540;
    start.windowHeight = 960;
    start.measuredClock = true;
    // The quotes inside the name check that strings are escaped on writing and restored on
    // reading.
    start.store = {{"Money", false, 40, ""}, {"UserName", true, 0, "Ada \"Swish\" Line"}};
    // Frame() is not told the window's size; the writer takes it from this global, so each SetSize
    // must come before the frame it applies to.
    Screen::SetSize(540, 960);
    {
        RecordingWriter writer(path, start);
        writer.Frame({false, {0.1f, 959.9f}}, 0.0166f);
        Screen::SetSize(600, 900);  // the window was resized before the second frame
        writer.Frame({true, {300.25f, 1.0f / 3.0f}}, 0.0213f);
        writer.Frame({false, {300.25f, 450.0f}}, 0.0159f);
        std::string error;
        ASSERT_TRUE(writer.Finish(error)) << error;
    }
    // Back to the starting size before reading, so the 600 x 900 found below can only have come
    // from the file. The third frame had no resize of its own and must still read 900 high.
    Screen::SetSize(540, 960);
    const Recording r = ReadRecording(path);
    ASSERT_EQ(r.frames.size(), 3u);
    EXPECT_EQ(r.frames[0].screenWidth, 540);
    EXPECT_EQ(r.frames[1].screenWidth, 600);
    EXPECT_EQ(r.frames[2].screenHeight, 900);
    EXPECT_TRUE(r.frames[1].pointer.held);
    // 1/3 has no exact decimal form, and six digits (0.333333) would read back as a different
    // float. Exact equality holds only if enough digits were written.
    EXPECT_EQ(r.frames[1].pointer.position.y, 1.0f / 3.0f) << "the very same float";
    EXPECT_EQ(r.frames[1].frameSeconds, 0.0213f);
    ASSERT_EQ(r.store.size(), 2u);
    EXPECT_EQ(r.store[0].intValue, 40);
    EXPECT_EQ(r.store[1].stringValue, "Ada \"Swish\" Line");
}

// One way to spoil a recording: apply edits the lines in place and returns the prefix of the line
// that should be blamed, and says is a part of the expected message.
struct Damage {
    const char* name;
    std::function<std::string(const DamagedRecording&, std::vector<std::string>&)> apply;  // gives the line's start
    const char* says;
};

TEST_F(DamagedRecording, IsRefusedWithTheLineAndWhatIsWrong) {
    const std::vector<Damage> damages = {
        {"another build", [](const auto&, auto& ls) { ls[1] = "version \"0.0.1\""; return std::string("version"); },
         "recorded by swishline \"0.0.1\""},
        {"another format", [](const auto&, auto& ls) { ls[0] = "swishline-recording 7"; return std::string("swishline-"); },
         "recording format 7"},
        {"bad number", [](const auto& f, auto& ls) {
             // LineOf counts from 1 and the vector from 0, hence the - 1.
             ls[size_t(f.LineOf("5 ") - 1)] = "5 0 27x.5 0";
             return std::string("5 ");
         }, "bad number \"27x.5\""},
        {"bad held state", [](const auto& f, auto& ls) {
             ls[size_t(f.LineOf("7 ") - 1)] = "7 2 0 0";
             return std::string("7 ");
         }, "held state is 0 or 1"},
        {"a frame missing", [](const auto& f, auto& ls) {
             // With frame 6 gone, the reader notices only on meeting frame 7, so that is the line
             // to blame.
             ls.erase(ls.begin() + (f.LineOf("6 ") - 1));
             return std::string("7 ");
         }, "frame 6 expected, found 7"},
        {"a bad seed", [](const auto&, auto& ls) { ls[2] = "seed -3"; return std::string("seed"); },
         "the seed must be a whole number"},
        {"the end miscounted", [](const auto&, auto& ls) { ls.back() = "end 11"; return std::string("end"); },
         "the end line counts 11 frames, but the file holds 12"},
        {"something after the end", [](const auto&, auto& ls) { ls.push_back("13 0 0 0"); return std::string("13 "); },
         "nothing may follow the end line"},
    };
    // Each damage works on its own copy, so one does not add to another.
    for (const Damage& d : damages) {
        std::vector<std::string> ls = lines;
        const std::string start = d.apply(*this, ls);
        // Searched in the damaged lines, because an edit can move them: once frame 6 is erased,
        // frame 7 stands one line higher than in the good file.
        int line = -1;
        for (size_t i = 0; i < ls.size(); ++i)
            if (ls[i].rfind(start, 0) == 0) line = int(i) + 1;
        const std::string path = folder.Path(std::string(d.name) + ".rec");
        WriteText(path, Joined(ls));
        try {
            ReadRecording(path);
            // Reached only if nothing was thrown. An exception of another type is not caught here
            // and fails the test through GoogleTest.
            ADD_FAILURE() << d.name << ": accepted";
        } catch (const RecordingError& e) {
            const std::string what = e.what();
            // rfind at position 0 returning 0 means that the message begins with the path and
            // line.
            EXPECT_EQ(what.rfind(path + ":" + std::to_string(line) + ": ", 0), 0u) << d.name << ": " << what;
            EXPECT_NE(what.find(d.says), std::string::npos) << d.name << ": " << what;
        }
    }
}

// What the replay prints is the whole refusal: one printable line, "<file>:<line>: …",
// whatever bytes the damaged line held.
TEST_F(DamagedRecording, RefusalsAreOnePrintableLine) {
    // The damages below put their line where the "frames" line stood, so its number in the good
    // file is the one the refusal must give.
    const int seedLine = LineOf("seed"), storeLine = LineOf("frames");
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> damage;
        std::string says;  // after "<file>:"
    };
    const std::vector<Case> cases = {
        {"line ends changed", [](const std::string& t) {
             std::string crlf;
             for (char c : t) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
             return crlf;
         }, "1: the line ends in a carriage return: the file's line ends were changed after it was recorded"},
        {"a seed beyond a double", [](const std::string& t) {
             std::string d = t;
             // Replaces from "seed " up to its newline and leaves the newline, so later lines keep
             // their numbers. 1e309 is above the largest double, about 1.8e308.
             const size_t at = d.find("seed ");
             d.replace(at, d.find('\n', at) - at, "seed 1e309");
             return d;
         }, std::to_string(seedLine) + ": the value of 'seed' is not valid: \"1e309\""},
        {"a store key with a newline", [](const std::string& t) {
             std::string d = t;
             // The file gets a backslash and an n, not a real newline, so the entry stays on one
             // line and the newline appears only once the key is decoded. The message must escape
             // it again. 5000000000 is beyond the 32-bit limit of 2147483647.
             d.insert(d.find("frames\n"), "store [\"int\",\"Mo\\nney\",5000000000]\n");
             return d;
         }, std::to_string(storeLine) + ": the stored integer \"Mo\\nney\" is not a 32-bit whole number"},
        {"a line with no end", [](const std::string& t) {
             // 3 << 20 is 3145728 zero bytes without a newline, three times the limit of 1048576.
             return t.substr(0, t.find("frames\n")) + std::string(3 << 20, '\0');
         }, std::to_string(storeLine) + ": the line is longer than 1048576 characters"},
        {"a header line of raw bytes", [](const std::string& t) {
             std::string d = t;
             const size_t at = d.find("seed ");
             // Puts a raw escape byte into the keyword; the refusal must show it as the four
             // characters \x1b, so that it cannot act on a terminal.
             d.replace(at, d.find('\n', at) - at, "se\x1b[2Jed 5");
             return d;
         }, std::to_string(seedLine) + ": 'seed' expected, found \"se\\x1b[2Jed 5\""},
    };
    for (const Case& c : cases) {
        const std::string path = folder.Path(std::string(c.name) + ".rec");
        WriteText(path, c.damage(text));
        std::string out, err;
        EXPECT_EQ(RunCommand({"--replay", path}, &out, &err), 1) << c.name;
        // Compares all of the error output, so an extra line or an unescaped byte fails too.
        EXPECT_EQ(err, path + ":" + c.says + "\n") << c.name;
        EXPECT_EQ(out, "") << c.name;
    }
}

TEST_F(DamagedRecording, CutShortIsRefusedAtTheLineWhereItStops) {
    // Cut inside a sample line: a number cut short could read as another number.
    const size_t cut = text.find("\n9 ") + 4;
    // The four characters counted from the match are the newline, "9", the space and the first
    // character of the held state, so the file ends in "9 0" or "9 1". The newline in the search
    // ties the 9 to the start of a line.
    const std::string midLine = folder.Path("mid-line.rec");
    WriteText(midLine, text.substr(0, cut));
    // Cut between lines: no end line.
    const std::string noEnd = folder.Path("no-end.rec");
    // Drops the end line and frames 12 and 11, which leaves the 10 frames named in the message.
    // The refusal points just past the last line kept: size - 3 lines remain, so the end line was
    // due at size - 2.
    WriteText(noEnd, Joined(std::vector<std::string>(lines.begin(), lines.end() - 3)));

    const std::pair<std::string, std::string> cases[] = {
        {midLine, ":" + std::to_string(LineOf("9 ")) + ": the file is cut short in the middle of this line\n"},
        {noEnd, ":" + std::to_string(int(lines.size()) - 2) +
                    ": the recording is cut short: it has no end line (10 frames read)\n"},
    };
    for (const auto& [path, says] : cases) {
        std::string out, err;
        EXPECT_EQ(RunCommand({"--replay", path}, &out, &err), 1);
        EXPECT_EQ(err, path + says);
        EXPECT_EQ(out, "") << "nothing is played from a damaged file";
    }
}

// The recording is undamaged here; what differs is the assets folder, a changed copy of the real
// one.
TEST_F(DamagedRecording, OtherLevelFilesAreRefusedAtTheAssetsLine) {
    const std::string assets = folder.Path("assets");
    std::filesystem::copy(testing::SourceAssets(), assets, std::filesystem::copy_options::recursive);
    std::string level = ReadText(assets + "/levels/level03.json");
    // Inserts a single space before a key. The JSON means the same, yet the replay must refuse it,
    // so the check is on the files' text and not on the values. Were the key absent, replace would
    // throw instead of leaving the file as it was.
    level.replace(level.find("\"timeToRebuild\""), 0, " ");
    WriteText(assets + "/levels/level03.json", level);
    std::string out, err;
    EXPECT_EQ(RunCommand({"--replay", good, "--assets", assets}, &out, &err), 1);
    EXPECT_EQ(err, good + ":" + std::to_string(LineOf("assets")) +
                       ": recorded with other level files than those in " + assets + "\n");
    EXPECT_EQ(out, "");
}

TEST(Replay, AMatchTheRecordingStopsInIsNotReported) {
    AppTestFolder folder;
    const std::string one = folder.Path("one.rec"), two = folder.Path("two.rec"), report = folder.Path("r.jsonl");
    // Both runs share level and seed but get separate new saves; on a shared save the second run
    // would start from the first one's progress and its first match could differ.
    auto record = [&](const std::string& path, int matches, const std::string& save) {
        return RunCommand({"--headless", "--autoplay", "--level", "3", "--matches", std::to_string(matches), "--seed",
                           "8", "--no-ads", "--save", save, "--record", path});
    };
    ASSERT_EQ(record(one, 1, folder.Path("a.db")), 0);
    std::string firstMatch;
    // The replay of the one-match recording gives the output expected later from the cut one.
    ASSERT_EQ(RunCommand({"--replay", one}, &firstMatch), 0);
    ASSERT_EQ(record(two, 2, folder.Path("b.db")), 0);
    // The two-match run starts exactly as the one-match run; keep 100 frames of its second match.
    std::istringstream in(ReadText(one));
    // If the first match took 3000 frames, the second starts at frame 3001, and the copy below
    // runs through frame 3100.
    const long long framesOfOne = (long long)ParseRecording(in, one).frames.size();
    std::string kept;
    std::istringstream twoLines(ReadText(two));
    for (std::string line; std::getline(twoLines, line);) {
        kept += line + "\n";
        // Tested after the line was appended, so the last frame wanted is kept. The space stops
        // 3100 from matching 31000.
        if (line.rfind(std::to_string(framesOfOne + 100) + " ", 0) == 0) break;
    }
    // The end line must count exactly the frames kept, or the file would be refused as damaged
    // instead of played.
    kept += "end " + std::to_string(framesOfOne + 100) + "\n";
    const std::string cut = folder.Path("cut.rec");
    WriteText(cut, kept);

    std::string out, err;
    // A recording that stops inside a match still replays with status 0; the unfinished match is
    // only mentioned on stderr.
    ASSERT_EQ(RunCommand({"--replay", cut, "--report", report}, &out, &err), 0) << err;
    EXPECT_EQ(out, firstMatch) << "the finished match, and nothing of the second";
    const std::string reported = ReadText(report);
    EXPECT_EQ(std::count(reported.begin(), reported.end(), '\n'), 1);
    EXPECT_NE(err.find("ends during match 2 (level 3, 100 frames in); it is not reported"), std::string::npos) << err;
}

}  // namespace
}  // namespace swish
