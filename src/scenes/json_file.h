#pragma once
// Reading the game's JSON files (the build list, the levels, the league) with
// one set of rules, so that every broken file is refused the same way: one
// line, "<file>: <field>: <what is wrong>", printable, with values quoted and
// cut to a sane length.
//
//     const nlohmann::json doc = ReadJsonFile(path);   // throws LevelFileError
//     JsonReader r(path);
//     const float t = r.Number(doc["player"], "player", "timeToRebuild", 0.0f, 5.0f);
//
// A file must be a regular file of at most kMostJsonBytes (a FIFO would block
// the game, /dev/zero would fill its memory). The JSON itself must be strict:
// a key appears once in its object, numbers fit a double, nesting stays
// shallow; a syntax error names the field it was met in, with line and column.

#include <cstddef>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/math/vector3.h"

namespace swish {

// A load that failed validation; what() is "<file>: <field>: <what is wrong>".
class LevelFileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The largest game data file read: the biggest shipped level is a few kilobytes.
inline constexpr std::size_t kMostJsonBytes = 1 << 20;
// Objects and arrays inside each other, at most (a level needs four).
inline constexpr int kMostJsonDepth = 16;

// The bytes of a regular file of at most kMostJsonBytes; throws LevelFileError.
std::string ReadDataFile(const std::string& path);
// Parses a whole document strictly; `file` names it in messages. Throws LevelFileError.
nlohmann::json ParseJsonDocument(const std::string& text, const std::string& file);
// ReadDataFile, then ParseJsonDocument.
nlohmann::json ReadJsonFile(const std::string& path);

// Walks a parsed document and names every field by its path ("course[2].euler").
class JsonReader {
public:
    explicit JsonReader(std::string file) : file_(std::move(file)) {}

    [[noreturn]] void Fail(const std::string& field, const std::string& what) const;

    // The member `key` of `parent`, which must be an object.
    const nlohmann::json& Field(const nlohmann::json& parent, const std::string& path, const char* key) const;
    // A number within [min, max] (shown as written when it is not).
    float Number(const nlohmann::json& parent, const std::string& path, const char* key, float min, float max) const;
    // A whole number within [min, max].
    int Whole(const nlohmann::json& value, const std::string& field, int min, int max) const;
    bool Bool(const nlohmann::json& parent, const std::string& path, const char* key) const;
    // A text of 1 to `mostCharacters` characters without control characters.
    std::string Text(const nlohmann::json& parent, const std::string& path, const char* key,
                     std::size_t mostCharacters) const;
    // [x, y, z], every component within ±limit.
    Vector3 Vec(const nlohmann::json& parent, const std::string& path, const char* key, float limit) const;
    // An array of minCount to maxCount entries.
    const nlohmann::json& Array(const nlohmann::json& parent, const std::string& path, const char* key,
                                std::size_t minCount, std::size_t maxCount) const;

    static std::string Join(const std::string& path, const char* key) { return path.empty() ? key : path + "." + key; }
    static std::string Index(const std::string& path, std::size_t i) { return path + "[" + std::to_string(i) + "]"; }
    // A number for a message, as short as it reads back: a value from the file as the double
    // it is (never squeezed into a float), a limit of ours as the float it is.
    static std::string Show(double v);
    static std::string Show(float v);

private:
    std::string file_;
};

// Characters of a UTF-8 text (every byte that does not continue a character starts one).
std::size_t CharacterCount(const std::string& text);

}  // namespace swish
