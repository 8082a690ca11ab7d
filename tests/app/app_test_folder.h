#pragma once
// A private folder for one test's files (saves, recordings, reports), removed
// with everything in it at the end, and small helpers the app tests share.

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/app.h"
#include "app/options.h"

namespace swish::testing {

class AppTestFolder {
public:
    AppTestFolder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "swish-app-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a folder from " << pattern;
        dir_ = pattern;
    }
    ~AppTestFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(dir_, ignored);
    }
    std::string Path(const std::string& name) const { return dir_ + "/" + name; }

private:
    std::string dir_;
};

inline std::string ReadText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline void WriteText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

inline std::string SourceAssets() { return std::string(SWISH_SOURCE_DIR) + "/assets"; }

// Runs `swishline <args>` in this process; its output lands in `out` and `err`.
inline int RunCommand(std::vector<std::string> args, std::string* out = nullptr, std::string* err = nullptr) {
    args.insert(args.begin(), "swishline");
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = RunApp(int(args.size()), argv.data());
    const std::string o = ::testing::internal::GetCapturedStdout();
    const std::string e = ::testing::internal::GetCapturedStderr();
    if (out) *out = o;
    if (err) *err = e;
    return code;
}

// Autoplay's options as the command line sets them: headless, no adverts, this save.
inline Options AutoplayOptions(const std::string& savePath, unsigned long long seed, int level, int matches,
                               float skill = 0.8f) {
    Options o;
    o.headless = true;
    o.autoplay = true;
    o.noAds = true;
    o.assetsDir = SourceAssets();
    o.savePath = savePath;
    o.seed = seed;
    o.level = level;
    o.matches = matches;
    o.matchesGiven = true;
    o.skill = skill;
    return o;
}

}  // namespace swish::testing
