#pragma once
// The bot's tuning inside a level file's text: its rebuild time and the
// offsets of its hoop aim points, read and rewritten in place so that every
// other character of the file (the designer's layout, spacing and order)
// stays as it was. `balance --fit` writes its results through this.
//
//     BotTuningText bot(text, "level04.json");
//     bot.SetRebuild(1.9f);
//     bot.SetHoopAimOffset(3, {0.16f, 5.05f, 2.024f});
//     Write(bot.text());

#include <cstddef>
#include <string>
#include <vector>

#include "platform/math/vector3.h"

namespace swish {

class BotTuningText {
public:
    // Finds "bot.timeToRebuild" and every "bot.hoopAimPoints[i].offset" in
    // `text`. Throws LevelFileError ("<file>: <field>: <what is wrong>") when
    // the level has no bot or a field is not where a level file keeps it.
    BotTuningText(std::string text, std::string file);

    const std::string& text() const { return text_; }
    float rebuild() const { return rebuild_; }
    size_t hoopAimPointCount() const { return offsets_.size(); }
    Vector3 hoopAimOffset(size_t i) const { return offsets_[i].value; }

    // Rewrite one value; the number is written as short as it reads back the same to 0.001.
    void SetRebuild(float seconds);
    void SetHoopAimOffset(size_t i, Vector3 offset);

private:
    struct Span {
        size_t begin = 0, end = 0;  // [begin, end) in text_
    };
    struct Offset {
        Span span;
        Vector3 value;
    };
    void Replace(Span& span, const std::string& with);

    std::string text_;
    std::string file_;
    Span rebuildSpan_;
    float rebuild_ = 0;
    std::vector<Offset> offsets_;
};

}  // namespace swish
