// The desktop install as a user meets it: `cmake --install` into a scratch
// prefix, the Debian package unpacked into a scratch root, and the installed
// binary run from there, headless, with nothing pointing it at the source tree.
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "app/app_test_folder.h"

namespace swish {
namespace {

namespace fs = std::filesystem;
using testing::AppTestFolder;
using testing::ReadText;
using testing::WriteText;

struct Ran {
    int code = -1;
    std::string output;  // stdout and stderr together
};

// Runs a shell command line; the caller's SWISH_ASSETS is dropped so that an
// installed binary has only its own place to find its assets from.
Ran Shell(const std::string& line) {
    Ran ran;
    FILE* pipe = popen(("(unset SWISH_ASSETS; " + line + ") 2>&1").c_str(), "r");
    if (!pipe) return ran;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) ran.output.append(buffer, n);
    const int status = pclose(pipe);
    ran.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return ran;
}

std::string Quoted(const std::string& s) { return "'" + s + "'"; }

// Width and height from a PNG's header chunk; {0, 0} when it is not a PNG.
std::pair<int, int> PngSize(const std::string& path) {
    const std::string bytes = ReadText(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto word = [&](size_t at) {
        return int((unsigned char)bytes[at]) << 24 | int((unsigned char)bytes[at + 1]) << 16 |
               int((unsigned char)bytes[at + 2]) << 8 | int((unsigned char)bytes[at + 3]);
    };
    return {word(16), word(20)};
}

// One headless match by the installed binary, from a scratch folder, on a scratch save.
Ran PlayInstalled(const std::string& binary, const AppTestFolder& folder) {
    return Shell("cd " + Quoted(folder.Path("")) + " && " + Quoted(binary) +
                 " --headless --autoplay --matches 1 --seed 4 --skill 1 --no-ads --save " +
                 Quoted(folder.Path("save.db")) + " --report " + Quoted(folder.Path("report.json")));
}

// The installed level files are the ones the installed binary reads: a match
// plays from them, and a damaged one there stops the game naming that file.
void ExpectPlaysFromItsOwnAssets(const std::string& binary, const std::string& shareDir,
                                 const AppTestFolder& folder) {
    const Ran played = PlayInstalled(binary, folder);
    ASSERT_EQ(played.code, 0) << played.output;
    EXPECT_NE(ReadText(folder.Path("report.json")).find("\"winner\":\"player\""), std::string::npos)
        << ReadText(folder.Path("report.json"));

    const std::string level = shareDir + "/levels/level01.json";
    WriteText(level, "{\"name\": 3}");
    const Ran refused = PlayInstalled(binary, folder);
    EXPECT_EQ(refused.code, 1) << refused.output;
    EXPECT_NE(refused.output.find(fs::path(level).lexically_normal().string()), std::string::npos)
        << refused.output;
}

TEST(DesktopInstall, CmakeInstallPutsTheGameItsAssetsAndItsMenuEntryUnderThePrefix) {
    AppTestFolder folder;
    const std::string prefix = folder.Path("prefix");
    const Ran install = Shell(std::string(SWISH_CMAKE) + " --install " + Quoted(SWISH_BINARY_DIR) + " --prefix " +
                              Quoted(prefix));
    ASSERT_EQ(install.code, 0) << install.output;

    const std::string desktop = ReadText(prefix + "/share/applications/swishline.desktop");
    EXPECT_NE(desktop.find("\nExec=swishline\n"), std::string::npos) << desktop;
    EXPECT_NE(desktop.find("\nIcon=swishline\n"), std::string::npos) << desktop;
    const std::string icon = prefix + "/share/icons/hicolor/256x256/apps/swishline.png";
    EXPECT_EQ(PngSize(icon), std::make_pair(256, 256)) << icon;

    ExpectPlaysFromItsOwnAssets(prefix + "/bin/swishline", prefix + "/share/swishline", folder);
}

TEST(DesktopInstall, TheDebianPackageUnpacksIntoARootAndItsBinaryPlays) {
    AppTestFolder folder;
    const std::string packages = folder.Path("packages");
    const Ran pack = Shell("cd " + Quoted(SWISH_BINARY_DIR) + " && " + SWISH_CPACK + " -G DEB -B " +
                           Quoted(packages));
    ASSERT_EQ(pack.code, 0) << pack.output;
    std::string deb;
    for (const fs::directory_entry& e : fs::directory_iterator(packages))
        if (e.path().extension() == ".deb") deb = e.path().string();
    ASSERT_FALSE(deb.empty()) << pack.output;

    // It asks for the libraries the binary links and the typeface it draws with;
    // the game's own Bullet is inside the binary, so the package asks for none.
    const Ran depends = Shell("dpkg-deb -f " + Quoted(deb) + " Depends");
    ASSERT_EQ(depends.code, 0) << depends.output;
    for (const char* needed : {"libsdl2", "libsqlite3", "fonts-dejavu-core"})
        EXPECT_NE(depends.output.find(needed), std::string::npos) << needed << " in " << depends.output;
    if (SWISH_BULLET_SHARED)
        EXPECT_NE(depends.output.find("libbullet"), std::string::npos) << depends.output;
    else
        EXPECT_EQ(depends.output.find("libbullet"), std::string::npos) << depends.output;

    const std::string root = folder.Path("root");
    const Ran unpack = Shell("dpkg-deb -x " + Quoted(deb) + " " + Quoted(root));
    ASSERT_EQ(unpack.code, 0) << unpack.output;
    EXPECT_TRUE(fs::is_regular_file(root + "/usr/share/applications/swishline.desktop"));
    EXPECT_EQ(PngSize(root + "/usr/share/icons/hicolor/256x256/apps/swishline.png"), std::make_pair(256, 256));

    ExpectPlaysFromItsOwnAssets(root + "/usr/bin/swishline", root + "/usr/share/swishline", folder);
}

}  // namespace
}  // namespace swish
