#pragma once
// A save file of no lasting value (a benchmark's): made in
// a private folder of its own, in memory-backed /dev/shm when there is one,
// removed with everything in it when the object goes. Open it as a scratch
// save (SaveKind::Scratch, Options::scratchSave): no sync per write, no lock.

#include <string>

namespace swish {

class ScratchSave {
public:
    // Throws std::runtime_error when no private folder can be made.
    ScratchSave();
    ~ScratchSave();
    ScratchSave(const ScratchSave&) = delete;
    ScratchSave& operator=(const ScratchSave&) = delete;

    // A fresh save path in the folder: nothing exists there yet. Every call
    // gives a new one; Forget() removes the files of the last.
    std::string NewPath();
    // Removes the files of the save last handed out (the database and its companions).
    void Forget();

private:
    std::string folder_;
    std::string last_;
    int count_ = 0;
};

}  // namespace swish
