// Text to numbers, case mapping, random numbers and pixel buffers.
#include <cfloat>
#include <climits>
#include <set>

#include "platform/platform.hpp"
#include "tests/platform/contract/contract.hpp"

namespace contract {
namespace {

using namespace platform;

using Text = Contract;

// Leading spaces and tabs are skipped, and reading stops at the first character that is not a
// digit; after an optional sign, "$" starts hexadecimal in either case and "%" starts binary.
TEST_F(Text, WholeNumbers) {
    // A sign must touch its digits ("- 5" is 0), and a prefix without valid digits gives 0 ("%2");
    // values beyond the int range clamp to INT_MAX or INT_MIN, in hexadecimal too.
    const std::pair<const char*, int> cases[] = {
        {" 7x", 7},
        {"$1F", 31},
        {"$ff", 255},
        {"%101", 5},
        {"-3", -3},
        {"+12", 12},
        {"", 0},
        {"abc", 0},
        {"$", 0},
        {"%2", 0},
        {"- 5", 0},
        {"12.9", 12},
        {"\t 42 ", 42},
        {"-$10", -16},
        {"2147483647", INT_MAX},
        {"-2147483648", INT_MIN},
        {"99999999999", INT_MAX},  // saturates instead of wrapping
        {"-99999999999", INT_MIN},
        {"$FFFFFFFFFF", INT_MAX},
    };
    for (auto [text, value] : cases)
        EXPECT_EQ(ToInt(text), value) << '"' << text << '"';
}

TEST_F(Text, FractionalNumbersInSinglePrecision) {
    // Values are kept in float: 16777217 is one past 2 to the 24th and rounds to 16777216; inf,
    // nan and 0x forms read as 0, and values too small for a float give 0.
    const std::pair<const char*, float> cases[] = {
        {"2.9", 2.9f},
        {"0.1", 0.1f},
        {"", 0.0f},
        {"x1", 0.0f},
        {" -1.5e2x", -150.0f},
        {".5", 0.5f},
        {"5.", 5.0f},
        {"+7", 7.0f},
        {"1e", 1.0f},  // an exponent without digits is not part of the number
        {"2e+", 2.0f},
        {"-.", 0.0f},
        {"inf", 0.0f},
        {"nan", 0.0f},
        {"0x10", 0.0f},
        {"16777217", 16777216.0f},
        {"1e40", FLT_MAX},  // beyond single precision: the largest float, not infinity
        {"-1e999", -FLT_MAX},
        {"1e-50", 0.0f},
    };
    for (auto [text, value] : cases)
        EXPECT_EQ(ToFloat(text), value) << '"' << text << '"';
}

TEST_F(Text, CaseMappingCoversLatin1Capitals) {
    EXPECT_EQ(Lower("Language.DE"), "language.de");
    // Bytes 0xC0 to 0xDE, except 0xD7, move up by 0x20; 0xDF and 0xFF stay as they are, and so do
    // the characters just outside A to Z and a to z.
    EXPECT_EQ(Lower("\xC0\xC9\xD6\xD7\xD8\xDE\xDF\xFF@[`{"),
              "\xE0\xE9\xF6\xD7\xF8\xFE\xDF\xFF@[`{");
    EXPECT_EQ(Upper("apptitle"), "APPTITLE");
    // Upper undoes that shift and leaves 0xF7, 0xFF and 0xDF unchanged.
    EXPECT_EQ(Upper("\xE0\xE9\xF6\xF7\xF8\xFE\xFF\xDF"), "\xC0\xC9\xD6\xF7\xD8\xDE\xFF\xDF");
}

TEST_F(Text, RandomNumbersIncludeBothEndsAndRepeatPerSeed) {
    SeedRnd(1234);
    std::vector<int> first;
    for (int i = 0; i < 20; ++i)
        first.push_back(Rand(0, 1000));
    // Reseeding with the same value replays the same sequence.
    SeedRnd(1234);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(Rand(0, 1000), first[i]);

    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        const int v = Rand(1, 3);
        ASSERT_GE(v, 1);
        ASSERT_LE(v, 3);
        seen.insert(v);
        const int w = Rand(3, 1);  // reversed ends give the same range
        ASSERT_GE(w, 1);
        ASSERT_LE(w, 3);
        const float f = Rnd(-2.0f, 2.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LT(f, 2.0f);
    }
    // Over 1000 draws, Rand includes both of its ends and hits each of 1, 2 and 3; Rnd never
    // reaches its upper end.
    EXPECT_EQ(seen.size(), 3u);
    EXPECT_EQ(Rand(5, 5), 5);
    EXPECT_EQ(Rnd(2.0f, 2.0f), 2.0f);
    // The span from INT_MIN to INT_MAX holds more values than an int can; the call is only
    // required to return.
    const int any = Rand(INT_MIN, INT_MAX);
    (void)any;
}

TEST_F(Text, PixelBuffersHoldArgbValues) {
    const int p = CreatePixmap(3, 2);
    ASSERT_NE(p, 0);
    EXPECT_EQ(PixmapWidth(p), 3);
    EXPECT_EQ(PixmapHeight(p), 2);
    WritePixel(p, 2, 1, 0x00FF00FF);
    EXPECT_EQ(ReadPixel(p, 2, 1), 0x00FF00FFu);
    WritePixel(p, 3, 0, 0xFFFFFFFF);  // outside: ignored
    WritePixel(p, -1, 0, 0xFFFFFFFF);
    EXPECT_EQ(ReadPixel(p, 3, 0), 0u);
    EXPECT_EQ(ReadPixel(p, 0, 2), 0u);
    const int image = LoadImageFromPixmap(p);
    EXPECT_EQ(ReadImagePixel(image, 0, 2, 1), 0x00FF00FFu);
    FreePixmap(p);
    // A freed handle reads as an empty pixmap, with width 0 and pixels 0.
    EXPECT_EQ(ReadPixel(p, 2, 1), 0u);
    EXPECT_EQ(PixmapWidth(p), 0);
    EXPECT_EQ(ReadImagePixel(image, 0, 2, 1), 0x00FF00FFu);  // the image keeps its copy
    // Zero or negative sides and these large sizes are refused with handle 0.
    for (auto [w, h] : {std::pair{0, 5}, {5, -1}, {100000, 1}, {16384, 16384}}) {
        EXPECT_EQ(CreatePixmap(w, h), 0) << w << "x" << h;
    }
}

}  // namespace
}  // namespace contract
