// src/platform/store/store.cpp: the store's statements on the entries table.
#include "platform/store/store.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <ostream>

#include "platform/text/number_text.h"
#include "platform/text/quoted.h"

namespace swish {

namespace {

// Values are 32-bit; a number edited into the file by hand beyond that range is clamped.
int ToInt(const SqlValue& value, int fallback) {
    // A NULL, a real or a text makes get_if return null and yields the fallback; nothing is
    // converted, so a stored 2.75 is not rounded to 3.
    const auto* number = std::get_if<std::int64_t>(&value);
    if (!number) return fallback;
    return static_cast<int>(std::clamp<std::int64_t>(*number, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

// Only a text is taken: an integer row value gives the fallback rather than its digits.
std::string ToString(const SqlValue& value, const std::string& fallback) {
    const auto* text = std::get_if<std::string>(&value);
    return text ? *text : fallback;
}

// A stored value as a message shows it: 2.75, "abc", NULL.
std::string Shown(const SqlValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return "NULL";
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    if (const auto* real = std::get_if<double>(&value)) {
        return ShortestText(*real);
    }
    return Quoted(std::get<std::string>(value));
}

// Scans in order, so the first rule wins if a key is listed twice. The result points into the
// caller's span and is nullptr for a key without a rule.
template <class Rule>
const Rule* RuleFor(std::span<const Rule> rules, const std::string& key) {
    for (const Rule& rule : rules)
        if (rule.key == key) return &rule;
    return nullptr;
}

// 1 to mostCharacters characters of valid UTF-8, none of them a control character.
bool IsSoundText(const std::string& text, std::size_t mostCharacters) {
    std::size_t characters = 0;
    // The index moves by bytes while the count moves by characters, so a two-byte "é" adds 2 to i
    // and 1 to characters.
    for (std::size_t i = 0; i < text.size(); ++characters) {
        // Where char is signed, bytes from 0x80 up would be negative without this cast, and the
        // control character test would reject them.
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c == 0x7F) return false;
        const std::size_t length = c < 0x80 ? 1 : text_detail::Utf8Length(text, i);
        // A zero length marks a malformed sequence; going on with it would also leave i in place
        // and never end the loop.
        if (length == 0) return false;
        i += length;
    }
    return characters >= 1 && characters <= mostCharacters;
}

}  // namespace

// Keeps views of both rule tables and the stream's address, not copies, so all three must outlive
// their use by this store.
void Store::SetRules(std::span<const IntRule> ints, std::span<const TextRule> texts, std::ostream& messages) {
    intRules_ = ints;
    textRules_ = texts;
    messages_ = &messages;
}

void Store::Notice(const std::string& key, const std::string& what) const {
    // Each key is reported once, whichever getter complains first. The stream is tested first, so
    // a key met before SetRules is not marked as already reported.
    if (!messages_ || !noticed_.insert(key).second) return;
    const std::string& file = save_.path();
    *messages_ << OneLine(file.empty() ? "(the save in memory)" : file, 200) << ": " << OneLine(key, 60) << ": "
               << what << "\n";
}

// True for a row of either kind, integer or text; a failed query also gives no rows and so reads
// as absent.
bool Store::HasKey(const std::string& key) const {
    return !save_.Query("SELECT 1 FROM entries WHERE key = ?1 LIMIT 1", {key}).empty();
}

int Store::GetInt(const std::string& key, int defaultValue) const {
    const auto rows = save_.Query("SELECT int_value FROM entries WHERE key = ?1 AND is_string = 0", {key});
    // With no row the caller's default is returned silently; the rule's own fallback is for a row
    // whose value is not an integer.
    if (rows.empty()) return defaultValue;
    const SqlValue& value = rows.front().front();
    const IntRule* rule = RuleFor(intRules_, key);
    if (!rule) return ToInt(value, defaultValue);
    const auto* number = std::get_if<std::int64_t>(&value);
    if (!number) {
        Notice(key, "holds " + Shown(value) + ", not a whole number; read as " + std::to_string(rule->fallback));
        return rule->fallback;
    }
    // Compared as 64-bit before narrowing: with a range of 0 to 10, a stored 4294967297 reads as
    // 10, where a plain cast to int would wrap it to 1.
    if (*number < rule->min || *number > rule->max) {
        const int nearest = *number < rule->min ? rule->min : rule->max;
        Notice(key, "holds " + Shown(value) + ", outside " + std::to_string(rule->min) + " to " +
                        std::to_string(rule->max) + "; read as " + std::to_string(nearest));
        return nearest;
    }
    return int(*number);
}

// Rules are applied on reading, not here. The conflict target is the pair (key, is_string), so a
// text stored under the same key stays as it is.
void Store::SetInt(const std::string& key, int value) {
    save_.Execute(
        "INSERT INTO entries (key, is_string, int_value, string_value) VALUES (?1, 0, ?2, NULL) "
        "ON CONFLICT (key, is_string) DO UPDATE SET int_value = excluded.int_value",
        {key, std::int64_t{value}});
}

std::string Store::GetString(const std::string& key, const std::string& defaultValue) const {
    const auto rows = save_.Query("SELECT string_value FROM entries WHERE key = ?1 AND is_string = 1", {key});
    if (rows.empty()) return defaultValue;
    const SqlValue& value = rows.front().front();
    const TextRule* rule = RuleFor(textRules_, key);
    if (!rule) return ToString(value, defaultValue);
    const auto* text = std::get_if<std::string>(&value);
    // The null test must come first, since the second half dereferences the pointer.
    if (!text || !IsSoundText(*text, rule->mostCharacters)) {
        Notice(key, "holds " + Shown(value) + ", not 1 to " + std::to_string(rule->mostCharacters) +
                        " printable characters; read as " + Quoted(rule->fallback));
        return std::string(rule->fallback);
    }
    return *text;
}

void Store::SetString(const std::string& key, const std::string& value) {
    save_.Execute(
        "INSERT INTO entries (key, is_string, int_value, string_value) VALUES (?1, 1, NULL, ?2) "
        "ON CONFLICT (key, is_string) DO UPDATE SET string_value = excluded.string_value",
        {key, value});
}

// Removes both the integer and the text row of the key.
void Store::DeleteKey(const std::string& key) {
    save_.Execute("DELETE FROM entries WHERE key = ?1", {key});
}

void Store::DeleteAll() {
    save_.Execute("DELETE FROM entries");
}

// Lists rows without applying the rules or giving notices, so a value can differ here from what
// GetInt or GetString returns. An integer row comes before a text row of the same key.
std::vector<StoreEntry> Store::Entries() const {
    std::vector<StoreEntry> entries;
    for (const SqlRow& row :
         save_.Query("SELECT key, is_string, int_value, string_value FROM entries ORDER BY key, is_string")) {
        StoreEntry& entry = entries.emplace_back();
        entry.key = ToString(row[0], "");
        entry.isString = ToInt(row[1], 0) != 0;
        if (entry.isString) {
            entry.stringValue = ToString(row[3], "");
        } else {
            entry.intValue = ToInt(row[2], 0);
        }
    }
    return entries;
}

}  // namespace swish
