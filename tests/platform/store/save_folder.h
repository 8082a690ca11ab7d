// tests/platform/store/save_folder.h: a temporary folder for real save files, gone after the test.
#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace swish::testing {

// Gives a test its own new directory and removes it with everything inside when the object is
// destroyed, so declare it before anything that keeps a file there open. File only joins a name to
// the directory and creates nothing. The free functions read and write whole files as raw bytes
// and count line breaks.
class SaveFolder {
public:
    SaveFolder() {
        // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
        std::string pattern = ::testing::TempDir() + "swish-store-XXXXXX";
        if (mkdtemp(pattern.data()) == nullptr) ADD_FAILURE() << "cannot make a folder from " << pattern;
        path_ = pattern;
    }
    ~SaveFolder() {
        // A test may have made parts read-only; give write access back so everything can go.
        std::error_code ec;
        // A directory is visited before the walk enters it, so permissions added here apply when
        // the next increment opens it.
        for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
             it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
            if (it->is_directory(ec)) std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                                                    std::filesystem::perm_options::add, ec);
        }
        std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
        std::filesystem::remove_all(path_, ec);
    }
    SaveFolder(const SaveFolder&) = delete;
    SaveFolder& operator=(const SaveFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string File(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

// A file that cannot be opened reads as an empty string.
inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << bytes;
}

// Counts newline characters, so "a\nb" gives 1 and "a\nb\n" gives 2.
inline int CountLines(const std::string& text) {
    int lines = 0;
    for (const char c : text) lines += c == '\n';
    return lines;
}

}  // namespace swish::testing
