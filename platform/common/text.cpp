// Text to number conversions and Latin-1 case mapping.
//
// Numbers too large for their type saturate instead of wrapping: "99999999999" reads as
// 2147483647 and "-99999999999" as -2147483648 (also in hexadecimal and binary), and a fraction
// beyond single precision's range reads as the largest finite float of its sign (one too small
// to represent reads as zero). A value out of range therefore never turns into a number of the
// other sign, nor into infinity.
#include <cfloat>
#include <charconv>
#include <climits>
#include <cstdint>
#include <string>

#include "platform/platform.hpp"

namespace platform {

namespace {
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

int DigitValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return 99;
}

size_t SkipSpace(const std::string& s, size_t i) {
    while (i < s.size() && IsSpace(s[i]))
        ++i;
    return i;
}
}  // namespace

int ToInt(const std::string& text) {
    size_t i = SkipSpace(text, 0);
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    int base = 10;
    if (i < text.size() && text[i] == '$') {
        base = 16;
        ++i;
    } else if (i < text.size() && text[i] == '%') {
        base = 2;
        ++i;
    }
    const int64_t limit = negative ? -static_cast<int64_t>(INT_MIN) : INT_MAX;
    int64_t value = 0;
    for (; i < text.size(); ++i) {
        const int d = DigitValue(text[i]);
        if (d >= base) break;
        value = value * base + d;
        if (value > limit) value = limit;  // saturate; further digits keep it there
    }
    return static_cast<int>(negative ? -value : value);
}

float ToFloat(const std::string& text) {
    // Match the usual decimal notation: [sign] digits [. digits] [e [sign] digits], with at least
    // one digit in the mantissa. Infinity, NaN and hexadecimal forms are not numbers here.
    const size_t start = SkipSpace(text, 0);
    size_t i = start;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const size_t mantissa = i;
    int digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0) return 0.0f;
    bool negative_exponent = false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        bool neg = false;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) neg = text[j++] == '-';
        if (j < text.size() && IsDigit(text[j])) {
            while (j < text.size() && IsDigit(text[j]))
                ++j;
            i = j;
            negative_exponent = neg;
        }
    }
    const char* first = text.data() + mantissa;
    const char* last = text.data() + i;
    // Parsing straight to float rounds once, correctly, to single precision.
    float value = 0.0f;
    auto result = std::from_chars(first, last, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range) {
        double wide = 0.0;
        auto wide_result = std::from_chars(first, last, wide, std::chars_format::general);
        const bool huge = wide_result.ec == std::errc() ? wide >= 1.0 : !negative_exponent;
        value = huge ? FLT_MAX : 0.0f;
    } else if (result.ec != std::errc()) {
        value = 0.0f;
    }
    return negative ? -value : value;
}

std::string Lower(const std::string& text) {
    std::string out = text;
    for (char& ch : out) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c >= 'A' && c <= 'Z') || (c >= 192 && c <= 222 && c != 215)) {
            ch = static_cast<char>(c + 32);
        }
    }
    return out;
}

std::string Upper(const std::string& text) {
    std::string out = text;
    for (char& ch : out) {
        const unsigned char c = static_cast<unsigned char>(ch);
        if ((c >= 'a' && c <= 'z') || (c >= 224 && c <= 254 && c != 247)) {
            ch = static_cast<char>(c - 32);
        }
    }
    return out;
}

}  // namespace platform
