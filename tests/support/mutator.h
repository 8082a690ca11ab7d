#pragma once
// Damaged copies of a good file, for trying a loader the way a bad-input
// campaign does: from a fixed seed, so a failure is found again the same way.
//
//     Mutator m(seed);
//     for (int i = 0; i < testing::FuzzCases(300); ++i) TryLoad(m.Damage(good));
//
// Each copy gets one to three damages: bytes flipped, inserted or cut, a span
// repeated, the file cut short, a number swapped for an extreme one (1e309,
// -1e39, 2147483648, 1e-320, -0), a text swapped for an awkward one (a NUL, a
// newline, a carriage return, 5,000 characters, bytes that are not UTF-8), or a
// key written twice. SWISH_FUZZ_CASES raises the count and SWISH_FUZZ_SEED
// changes the seed, to run a longer campaign by hand:
//
//     SWISH_FUZZ_CASES=6000 build/test_scenes --gtest_filter='LoaderFuzz*'

#include <cstdint>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace swish::testing {

// The number of damaged copies per loader: `normal`, or SWISH_FUZZ_CASES.
inline int FuzzCases(int normal) {
    const char* given = std::getenv("SWISH_FUZZ_CASES");
    return given && *given ? std::atoi(given) : normal;
}

inline std::uint64_t FuzzSeed(std::uint64_t normal) {
    const char* given = std::getenv("SWISH_FUZZ_SEED");
    return given && *given ? std::strtoull(given, nullptr, 10) : normal;
}

class Mutator {
public:
    explicit Mutator(std::uint64_t seed) : random_(seed) {}

    std::string Damage(const std::string& good) {
        std::string text = good;
        const int damages = 1 + Below(3);
        for (int i = 0; i < damages; ++i) DamageOnce(text);
        return text;
    }

private:
    int Below(int n) { return n <= 1 ? 0 : int(random_() % std::uint64_t(n)); }
    size_t Spot(const std::string& text) { return text.empty() ? 0 : size_t(Below(int(text.size()))); }

    void DamageOnce(std::string& text) {
        static const std::vector<std::string> numbers = {"1e309", "-1e39", "2147483648", "-2147483649", "1e-320",
                                                         "-0", "18446744073709551616", "0.5", "99999", "-7"};
        static const std::vector<std::string> texts = {
            "\"\\u0000\"", "\"a\\nb\"", "\"a\\rb\"", "\"" + std::string(5000, 'w') + "\"", "\"\xff\xfe\"", "\"\"",
            "null", "[]", "{}", "true"};
        const size_t at = Spot(text);
        switch (Below(9)) {
            case 0:  // flip a byte
                if (!text.empty()) text[at] = char(text[at] ^ (1 << Below(8)));
                break;
            case 1:  // insert a random byte
                text.insert(at, 1, char(Below(256)));
                break;
            case 2:  // cut a span
                text.erase(at, size_t(1 + Below(16)));
                break;
            case 3: {  // repeat a span
                const std::string span = text.substr(at, size_t(1 + Below(64)));
                text.insert(at, span);
                break;
            }
            case 4:  // cut the file short
                text.resize(at);
                break;
            case 5: {  // a number becomes an extreme one
                const size_t digit = text.find_first_of("0123456789", at);
                if (digit == std::string::npos) break;
                const size_t end = text.find_first_not_of("0123456789.-+eE", digit);
                text.replace(digit, (end == std::string::npos ? text.size() : end) - digit,
                             numbers[size_t(Below(int(numbers.size())))]);
                break;
            }
            case 6: {  // a value after a colon becomes an awkward one
                const size_t colon = text.find(':', at);
                if (colon == std::string::npos) break;
                const size_t end = text.find_first_of(",}\n", colon);
                text.replace(colon + 1, (end == std::string::npos ? text.size() : end) - colon - 1,
                             " " + texts[size_t(Below(int(texts.size())))]);
                break;
            }
            case 7: {  // a member written twice
                const size_t quote = text.find('"', at);
                const size_t comma = quote == std::string::npos ? quote : text.find(',', quote);
                if (comma == std::string::npos) break;
                text.insert(comma + 1, text.substr(quote, comma - quote) + ",");
                break;
            }
            default: {  // a line swapped with the next
                const size_t start = text.rfind('\n', at);
                const size_t mid = text.find('\n', at);
                const size_t end = mid == std::string::npos ? mid : text.find('\n', mid + 1);
                if (start == std::string::npos || end == std::string::npos) break;
                const std::string a = text.substr(start + 1, mid - start), b = text.substr(mid + 1, end - mid);
                text.replace(start + 1, end - start, b + a);
                break;
            }
        }
    }

    std::mt19937_64 random_;
};

// True when `line` is one line of printable text (valid UTF-8 kept, no control characters).
inline bool IsPrintableLine(const std::string& line) {
    for (const unsigned char c : line)
        if (c < 0x20 || c == 0x7F) return false;
    return !line.empty();
}

}  // namespace swish::testing
