// Values shown in messages: one printable line whatever the input held, valid
// UTF-8 kept, everything a terminal would act on escaped, long values cut.
#include "platform/text/quoted.h"

#include <gtest/gtest.h>

namespace swish {
namespace {

TEST(Quoted, EscapesWhatATerminalWouldActOnAndKeepsTheRest) {
    struct Case {
        std::string input, quoted;
    };
    const Case cases[] = {
        {"level01.json", "\"level01.json\""},
        {"Café ⚽ 𝄞", "\"Café ⚽ 𝄞\""},
        {"a\nb\rc\td", "\"a\\nb\\rc\\td\""},
        {std::string("nul\0x", 5), "\"nul\\x00x\""},
        {"\x1b[2J\x7f", "\"\\x1b[2J\\x7f\""},
        {"say \"hi\" \\o/", "\"say \\\"hi\\\" \\\\o/\""},
        {"\xff\xfe", "\"\\xff\\xfe\""},           // not UTF-8 at all
        {"\xc3", "\"\\xc3\""},                     // a sequence cut short
        {"\xc0\xaf", "\"\\xc0\\xaf\""},            // an overlong slash
        {"\xed\xa0\x80", "\"\\xed\\xa0\\x80\""},   // a lone surrogate
        {"", "\"\""},
    };
    for (const Case& c : cases) EXPECT_EQ(Quoted(c.input), c.quoted) << ::testing::PrintToString(c.input);
}

TEST(Quoted, LongValuesAreCutByCharactersNotBytes) {
    EXPECT_EQ(Quoted(std::string(100000, 'a')), "\"" + std::string(kShownCharacters, 'a') + "…\"");
    std::string accents;
    for (int i = 0; i < 50; ++i) accents += "é";
    std::string kept;
    for (size_t i = 0; i < kShownCharacters; ++i) kept += "é";
    EXPECT_EQ(Quoted(accents), "\"" + kept + "…\"") << "a character is never split";
    EXPECT_EQ(Quoted(std::string(kShownCharacters, 'b')), "\"" + std::string(kShownCharacters, 'b') + "\"");
}

TEST(OneLine, KeepsQuotesAndEscapesLineBreaks) {
    EXPECT_EQ(OneLine("--frames: not \"x\"\nnext"), "--frames: not \"x\"\\nnext");
}

}  // namespace
}  // namespace swish
