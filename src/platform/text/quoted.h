#pragma once
// Values copied into a message, made safe to show: every bad-input message is
// one line of printable text, whatever the file or the command line held.
//
//     Quoted("level01.json\n")      →  "level01.json\n"   (a backslash and an n)
//     Quoted(std::string(9000, 'a')) →  "aaaaaaaa…"         (cut after kShownCharacters)
//     OneLine("bad\nline")           →  bad\nline          (a whole message: only what a
//                                                          terminal would act on)
//
// Valid UTF-8 is kept as it is (a level may be called "Café"); control
// characters, DEL and bytes that are not UTF-8 are written as \n, \r, \t, \"
// and \\ or \xNN.

#include <cstddef>
#include <string>
#include <string_view>

namespace swish {

// How much of a value a message shows, in characters.
inline constexpr std::size_t kShownCharacters = 40;

namespace text_detail {

// The length of the valid UTF-8 sequence at text[i], or 0 when it is not one.
inline std::size_t Utf8Length(std::string_view text, std::size_t i) {
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
    const unsigned char lead = byte(i);
    std::size_t length = 0;
    unsigned minimum = 0;
    if (lead >= 0xC2 && lead <= 0xDF) length = 2, minimum = 0x80;
    else if (lead >= 0xE0 && lead <= 0xEF) length = 3, minimum = 0x800;
    else if (lead >= 0xF0 && lead <= 0xF4) length = 4, minimum = 0x10000;
    else return 0;
    if (i + length > text.size()) return 0;
    unsigned code = lead & (0xFF >> (length + 1));
    for (std::size_t k = 1; k < length; ++k) {
        if ((byte(i + k) & 0xC0) != 0x80) return 0;
        code = (code << 6) | (byte(i + k) & 0x3F);
    }
    if (code < minimum || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return 0;
    return length;
}

}  // namespace text_detail

// `text` with every character a terminal would act on escaped, and with quotes
// and backslashes too when `quoting`; cut after `limit` characters with "…"
// (no limit when 0).
inline std::string Printable(std::string_view text, std::size_t limit = 0, bool quoting = true) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    std::size_t shown = 0;
    for (std::size_t i = 0; i < text.size();) {
        if (limit && shown == limit) {
            out += "…";
            break;
        }
        const unsigned char c = static_cast<unsigned char>(text[i]);
        if (c >= 0x80) {
            if (const std::size_t length = text_detail::Utf8Length(text, i)) {
                out.append(text.substr(i, length));
                i += length;
            } else {
                out += "\\x";
                out += kHex[c >> 4];
                out += kHex[c & 15];
                ++i;
            }
        } else {
            switch (c) {
                case '\n': out += "\\n"; break;
                case '\r': out += "\\r"; break;
                case '\t': out += "\\t"; break;
                case '"': out += quoting ? "\\\"" : "\""; break;
                case '\\': out += quoting ? "\\\\" : "\\"; break;
                default:
                    if (c < 0x20 || c == 0x7F) {
                        out += "\\x";
                        out += kHex[c >> 4];
                        out += kHex[c & 15];
                    } else {
                        out += static_cast<char>(c);
                    }
            }
            ++i;
        }
        ++shown;
    }
    return out;
}

// A whole message made one printable line: control characters and bytes that
// are not UTF-8 escaped, quotes and backslashes left as they are.
inline std::string OneLine(std::string_view text, std::size_t limit = 0) { return Printable(text, limit, false); }

// The value in double quotes, escaped and cut as Printable does.
inline std::string Quoted(std::string_view text, std::size_t limit = kShownCharacters) {
    return "\"" + Printable(text, limit) + "\"";
}

}  // namespace swish
