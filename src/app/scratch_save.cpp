/*
 * Each object makes one private folder and numbers its save paths inside it, clearing the previous
 * save's files before giving the next path.
 */
#include "app/scratch_save.h"

#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <vector>

namespace swish {

namespace fs = std::filesystem;

ScratchSave::ScratchSave() {
    std::error_code ec;
    std::vector<fs::path> places;
    if (fs::is_directory("/dev/shm", ec) && access("/dev/shm", W_OK) == 0) places.emplace_back("/dev/shm");
    places.push_back(fs::temp_directory_path(ec));
    for (const fs::path& place : places) {
        // mkdtemp writes the name it made over the X's in place, so pattern then holds the real
        // folder.
        std::string pattern = (place / "swishline-XXXXXX").string();
        if (mkdtemp(pattern.data())) {
            folder_ = pattern;
            return;
        }
    }
    throw std::runtime_error("cannot make a folder for a temporary save");
}

ScratchSave::~ScratchSave() {
    std::error_code ec;
    fs::remove_all(folder_, ec);
}

std::string ScratchSave::NewPath() {
    Forget();
    last_ = folder_ + "/save-" + std::to_string(++count_) + ".db";
    return last_;
}

void ScratchSave::Forget() {
    if (last_.empty()) return;
    std::error_code ec;
    // A companion that was never made is no error here, and ec keeps other failures from throwing.
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(last_ + suffix, ec);
    last_.clear();
}

}  // namespace swish
