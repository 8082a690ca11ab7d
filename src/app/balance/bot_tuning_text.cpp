#include "app/balance/bot_tuning_text.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "scenes/level_file.h"

namespace swish {

namespace {

constexpr size_t kNone = std::string::npos;

// Walks the text of a JSON document that is already known to be valid and
// gives the positions of values, never copies of them.
class JsonScan {
public:
    explicit JsonScan(const std::string& text) : t_(text) {}

    size_t SkipSpace(size_t p) const {
        while (p < t_.size() && (t_[p] == ' ' || t_[p] == '\t' || t_[p] == '\n' || t_[p] == '\r')) ++p;
        return p;
    }

    // One past the end of the value that starts at `p`.
    size_t ValueEnd(size_t p) const {
        if (t_[p] == '"') return StringEnd(p);
        if (t_[p] == '{' || t_[p] == '[') {
            int depth = 0;
            for (size_t q = p; q < t_.size(); ++q) {
                if (t_[q] == '"') {
                    q = StringEnd(q) - 1;
                } else if (t_[q] == '{' || t_[q] == '[') {
                    ++depth;
                } else if ((t_[q] == '}' || t_[q] == ']') && --depth == 0) {
                    return q + 1;
                }
            }
            return t_.size();
        }
        size_t q = p;
        while (q < t_.size() && std::string_view(",]} \t\r\n").find(t_[q]) == std::string_view::npos) ++q;
        return q;
    }

    // Where the value of member `key` of the object at `p` starts, or kNone.
    size_t Member(size_t p, const std::string& key) const {
        if (p >= t_.size() || t_[p] != '{') return kNone;
        p = SkipSpace(p + 1);
        while (p < t_.size() && t_[p] == '"') {
            const size_t keyEnd = StringEnd(p);
            const bool match = t_.compare(p + 1, keyEnd - p - 2, key) == 0;
            const size_t value = SkipSpace(SkipSpace(keyEnd) + 1);  // past the colon
            if (match) return value;
            p = SkipSpace(ValueEnd(value));
            if (p < t_.size() && t_[p] == ',') p = SkipSpace(p + 1);
        }
        return kNone;
    }

    // Where each element of the array at `p` starts.
    std::vector<size_t> Elements(size_t p) const {
        std::vector<size_t> out;
        if (p >= t_.size() || t_[p] != '[') return out;
        p = SkipSpace(p + 1);
        while (p < t_.size() && t_[p] != ']') {
            out.push_back(p);
            p = SkipSpace(ValueEnd(p));
            if (p < t_.size() && t_[p] == ',') p = SkipSpace(p + 1);
        }
        return out;
    }

private:
    size_t StringEnd(size_t p) const {
        for (size_t q = p + 1; q < t_.size(); ++q) {
            if (t_[q] == '\\') ++q;
            else if (t_[q] == '"') return q + 1;
        }
        return t_.size();
    }
    const std::string& t_;
};

// The shortest decimal that reads back within half a thousandth, with at least one decimal: 2.0, 1.85, -0.08.
std::string ShortNumber(float value) {
    if (std::fabs(value) < 0.0005f) return "0.0";
    char text[32];
    for (int decimals = 1; decimals <= 3; ++decimals) {
        std::snprintf(text, sizeof text, "%.*f", decimals, double(value));
        if (std::fabs(std::strtod(text, nullptr) - double(value)) < 0.0005) break;
    }
    return text;
}

}  // namespace

BotTuningText::BotTuningText(std::string text, std::string file) : text_(std::move(text)), file_(std::move(file)) {
    const LevelData level = ParseLevel(text_, file_);  // a valid level file, or the loader's own message
    if (!level.bot) throw LevelFileError(file_ + ": bot: the level has no bot to tune");
    const JsonScan scan(text_);
    const size_t bot = scan.Member(scan.SkipSpace(0), "bot");
    const size_t rebuild = scan.Member(bot, "timeToRebuild");
    rebuildSpan_ = {rebuild, scan.ValueEnd(rebuild)};
    rebuild_ = level.bot->timeToRebuild;
    const std::vector<size_t> points = scan.Elements(scan.Member(bot, "hoopAimPoints"));
    for (size_t i = 0; i < points.size(); ++i) {
        const size_t offset = scan.Member(points[i], "offset");
        offsets_.push_back({{offset, scan.ValueEnd(offset)}, level.bot->hoopAimPoints[i].offset});
    }
}

void BotTuningText::SetRebuild(float seconds) {
    Replace(rebuildSpan_, ShortNumber(seconds));
    rebuild_ = std::strtof(text_.c_str() + rebuildSpan_.begin, nullptr);
}

void BotTuningText::SetHoopAimOffset(size_t i, Vector3 offset) {
    std::string array = "[";
    array.append(ShortNumber(offset.x)).append(", ").append(ShortNumber(offset.y)).append(", ");
    array.append(ShortNumber(offset.z)).append("]");
    Replace(offsets_[i].span, array);
    offsets_[i].value = offset;
}

void BotTuningText::Replace(Span& span, const std::string& with) {
    const size_t oldEnd = span.end;
    const std::ptrdiff_t shift = std::ptrdiff_t(with.size()) - std::ptrdiff_t(span.end - span.begin);
    text_.replace(span.begin, span.end - span.begin, with);
    span.end = span.begin + with.size();
    // Everything after the replaced value moved by the change in length.
    auto move = [&](Span& s) {
        if (&s != &span && s.begin >= oldEnd) {
            s.begin = size_t(std::ptrdiff_t(s.begin) + shift);
            s.end = size_t(std::ptrdiff_t(s.end) + shift);
        }
    };
    move(rebuildSpan_);
    for (Offset& o : offsets_) move(o.span);
}

}  // namespace swish
