/*
 * Turns floating-point numbers into the shortest text that reads back as the same value, and
 * parses such text strictly. Where the standard library announces to_chars support, the public
 * functions use to_chars and from_chars; otherwise they forward to Portable, which is built on
 * printf and strtod and is compiled in both cases. In Portable, writing finds the shortest digits
 * first and then chooses a notation, while reading checks the grammar before converting. Parsing
 * reports failure, including a value out of range, as nullopt.
 */
#include "platform/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <version>

namespace NumberText::Portable {

namespace {

// A positive finite number as its significant digits d1 d2 ... dn (no trailing zeros) and the decimal
// exponent of d1: value = d1.d2...dn x 10^exponent.
struct Decimal {
    std::string digits;
    // For example, 0.00125 is held as digits "125" with exponent -3.
    int exponent = 0;
};

// A float is read with strtof, because going through double and then narrowing would round twice
// and could give a different value.
template <class T>
bool ReadsBack(const char* text, T value) {
    if constexpr (std::is_same_v<T, float>)
        return std::strtof(text, nullptr) == value;
    else
        return std::strtod(text, nullptr) == value;
}

// "d.ddde+XX" (printf's %e) into digits and exponent.
Decimal FromScientific(const char* text) {
    Decimal decimal;
    const char* p = text;
    for (; *p && *p != 'e'; ++p)
        if (*p != '.') decimal.digits += *p;
    // atoi takes the sign as well: "1.250e+03" gives digits "1250" and exponent 3.
    decimal.exponent = *p ? std::atoi(p + 1) : 0;
    return decimal;
}

std::string ScientificText(const Decimal& d) {
    std::string text(1, d.digits[0]);
    if (d.digits.size() > 1) text += "." + d.digits.substr(1);
    char exponent[16];
    // At least two exponent digits, as printf writes them: "1e+05", "1.5e-07".
    std::snprintf(exponent, sizeof exponent, "e%c%02d", d.exponent < 0 ? '-' : '+', std::abs(d.exponent));
    return text + exponent;
}

// One unit more or less in the last digit: "129" -> "130" / "128" (exponent kept or moved by one).
std::optional<Decimal> Neighbour(const Decimal& d, int step) {
    std::string digits = d.digits;
    int exponent = d.exponent;
    int i = int(digits.size()) - 1;
    if (step > 0) {
        while (i >= 0 && digits[i] == '9') digits[i--] = '0';
        // The carry ran through every digit: "999" became "000", and turns into "100" with the
        // exponent one higher, keeping the digit count.
        if (i < 0) {
            digits.insert(digits.begin(), '1');
            digits.pop_back();
            ++exponent;
        } else {
            ++digits[i];
        }
    } else {
        while (i >= 0 && digits[i] == '0') digits[i--] = '9';
        if (i < 0) return std::nullopt;
        --digits[i];
        // The borrow emptied the leading digit: "100" became "099", and turns into "999" with the
        // exponent one lower. A single digit that drops to 0 has no usable neighbour.
        if (digits[0] == '0') {
            if (digits.size() == 1) return std::nullopt;
            digits.erase(digits.begin());
            digits.push_back('9');
            --exponent;
        }
    }
    return Decimal{digits, exponent};
}

// Dropping trailing zeros does not change the value, since the exponent belongs to the first
// digit. One digit is kept so that digits is not empty.
void TrimZeros(Decimal& d) {
    while (d.digits.size() > 1 && d.digits.back() == '0') d.digits.pop_back();
}

// The fewest digits that read back as `value`, and of those the nearest to it, as Ryu finds them: the
// correctly rounded n-digit text is the nearest, but at a power of two the interval that reads back is
// narrower below than above, so the neighbour one unit away can read back where the nearest does not.
template <class T>
Decimal ShortestDecimal(T value) {
    // 9 digits for float and 17 for double, enough for a correctly rounded text to identify the
    // value.
    constexpr int kMaxDigits = std::numeric_limits<T>::max_digits10;
    char text[64];
    for (int digits = 1; digits <= kMaxDigits; ++digits) {
        // %e counts the digits after the point, hence one less. Widening a float to double is
        // exact, so printf rounds the true value.
        std::snprintf(text, sizeof text, "%.*e", digits - 1, double(value));
        if (ReadsBack(text, value)) {
            Decimal d = FromScientific(text);
            TrimZeros(d);
            return d;
        }
        Decimal nearest = FromScientific(text);
        // Tried before moving on to a longer text, since a neighbour of this length is still
        // shorter than the next candidate.
        for (int step : {-1, 1}) {
            std::optional<Decimal> other = Neighbour(nearest, step);
            if (!other) continue;
            std::string candidate = ScientificText(*other);
            if (other->digits.size() == size_t(digits) && ReadsBack(candidate.c_str(), value)) {
                TrimZeros(*other);
                return *other;
            }
        }
    }
    std::snprintf(text, sizeof text, "%.*e", kMaxDigits - 1, double(value));
    return FromScientific(text);
}

// Fixed notation of the shortest digits. Without a fraction every candidate has as many characters, and
// to_chars then takes the one nearest the value: its exact integer digits (printf's %.0f).
template <class T>
std::string FixedText(const Decimal& d, T value) {
    const int count = int(d.digits.size());
    // The last significant digit is at or left of the units place, so there is no fraction. The
    // buffer is large enough for the biggest double, which has 309 integer digits.
    if (d.exponent >= count - 1) {
        char text[400];
        std::snprintf(text, sizeof text, "%.0f", double(value));
        return text;
    }
    // The point falls inside the digits: "125" with exponent 1 gives "12.5".
    if (d.exponent >= 0) return d.digits.substr(0, d.exponent + 1) + "." + d.digits.substr(d.exponent + 1);
    // Zeros fill the gap after the point: "125" with exponent -3 needs two, giving "0.00125".
    return "0." + std::string(size_t(-d.exponent - 1), '0') + d.digits;
}

// Zero, infinity and NaN are settled here because the digit search expects a positive finite
// number. signbit is needed for -0, which compares equal to 0.
std::optional<std::string> SpecialText(double value) {
    if (std::isnan(value)) return std::string(std::signbit(value) ? "-nan" : "nan");
    if (std::isinf(value)) return std::string(value < 0 ? "-inf" : "inf");
    if (value == 0) return std::string(std::signbit(value) ? "-0" : "0");
    return std::nullopt;
}

template <class T>
std::string ShortestOf(T value, bool fixedOnly) {
    if (auto special = SpecialText(double(value))) return *special;
    const std::string sign = value < 0 ? "-" : "";
    const T magnitude = std::fabs(value);
    Decimal d = ShortestDecimal(magnitude);
    std::string fixed = FixedText(d, magnitude);
    if (fixedOnly) return sign + fixed;
    std::string scientific = ScientificText(d);
    // Fixed notation wins a tie: 10000 stays "10000" since "1e+04" is just as long, but 100000
    // becomes "1e+05".
    return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Only text is lowered, so word must be given in lower case.
bool EqualsIgnoringCase(std::string_view text, std::string_view word) {
    if (text.size() != word.size()) return false;
    for (size_t i = 0; i < text.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(text[i])) != word[i]) return false;
    return true;
}

// from_chars' general format: [-] digits [. digits] [e [+-] digits], or inf, infinity, nan, nan(...).
// Returns whether the text is one, and whether its digits say anything but zero.
bool IsGeneralNumber(std::string_view text, bool& special, bool& nonZero) {
    special = false;
    nonZero = false;
    // Only a minus is allowed; a leading plus remains and fails the digit count below.
    if (!text.empty() && text[0] == '-') text.remove_prefix(1);
    if (EqualsIgnoringCase(text, "inf") || EqualsIgnoringCase(text, "infinity") || EqualsIgnoringCase(text, "nan")) {
        special = true;
        return true;
    }
    if (text.size() >= 5 && EqualsIgnoringCase(text.substr(0, 4), "nan(") && text.back() == ')') {
        for (char c : text.substr(4, text.size() - 5))
            if (!IsDigit(c) && !std::isalpha(static_cast<unsigned char>(c)) && c != '_') return false;
        special = true;
        return true;
    }
    size_t i = 0;
    int mantissaDigits = 0;
    // Looks at the mantissa alone, so "0e5" still counts as zero.
    for (; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits) nonZero |= text[i] != '0';
    if (i < text.size() && text[i] == '.')
        for (++i; i < text.size() && IsDigit(text[i]); ++i, ++mantissaDigits) nonZero |= text[i] != '0';
    // One digit on either side of the point is enough: ".5" and "5." pass, "." does not.
    if (mantissaDigits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        size_t j = i + 1;
        if (j < text.size() && (text[j] == '+' || text[j] == '-')) ++j;
        size_t start = j;
        while (j < text.size() && IsDigit(text[j])) ++j;
        // An exponent without digits is not part of the number, so the text does not end with it.
        if (j == start) return false;
        i = j;
    }
    // Leftover characters make the whole text invalid, as in "1.5x".
    return i == text.size();
}

template <class T>
std::optional<T> ParseOf(std::string_view text) {
    bool special = false;
    bool nonZero = false;
    // The grammar is checked first because strtod accepts more than from_chars: leading spaces, a
    // plus sign and hexadecimal.
    if (!IsGeneralNumber(text, special, nonZero)) return std::nullopt;
    // A string_view need not end with a null character, which strtod requires.
    std::string copy(text);
    T value;
    if constexpr (std::is_same_v<T, float>)
        value = std::strtof(copy.c_str(), nullptr);
    else
        value = std::strtod(copy.c_str(), nullptr);
    // Digits that overflow to infinity ("1e999") or underflow to zero ("1e-999") are refused,
    // while a written "inf" or "0" is kept.
    if (!special && (std::isinf(value) || (value == 0 && nonZero))) return std::nullopt;
    return value;
}

// The length of the longest start of `text` that is a number in from_chars' general format, or 0.
size_t NumberPrefixLength(std::string_view text) {
    const size_t sign = !text.empty() && text[0] == '-' ? 1 : 0;
    std::string_view rest = text.substr(sign);
    // "infinity" must be tried before "inf", or its first three letters would match and the rest
    // be left over.
    for (std::string_view word : {"infinity", "inf", "nan"})
        if (rest.size() >= word.size() && EqualsIgnoringCase(rest.substr(0, word.size()), word)) {
            size_t length = sign + word.size();
            if (word == "nan" && length < text.size() && text[length] == '(') {
                size_t close = text.find(')', length);
                bool plain = close != std::string_view::npos;
                for (size_t i = length + 1; plain && i < close; ++i)
                    plain = IsDigit(text[i]) || std::isalpha(static_cast<unsigned char>(text[i])) || text[i] == '_';
                // The parenthesis belongs to the number only when it is closed and its contents
                // are plain: "nan(1)x" gives 6, "nan(x" gives 3.
                if (plain) length = close + 1;
            }
            return length;
        }
    size_t i = 0;
    int digits = 0;
    while (i < rest.size() && IsDigit(rest[i])) ++i, ++digits;
    if (i < rest.size() && rest[i] == '.')
        for (++i; i < rest.size() && IsDigit(rest[i]); ++i) ++digits;
    if (digits == 0) return 0;
    if (i < rest.size() && (rest[i] == 'e' || rest[i] == 'E')) {
        size_t j = i + 1;
        if (j < rest.size() && (rest[j] == '+' || rest[j] == '-')) ++j;
        size_t start = j;
        while (j < rest.size() && IsDigit(rest[j])) ++j;
        // An "e" without digits after it is left to the text that follows: "12em" gives 2.
        if (j > start) i = j;
    }
    return sign + i;
}

}  // namespace

std::optional<float> ParseFloatPrefix(std::string_view text, size_t& used) {
    // used is set even when the value is out of range: "1e999" gives nullopt with used 5, whereas
    // used 0 means that no number was found.
    used = NumberPrefixLength(text);
    if (used == 0) return std::nullopt;
    return ParseOf<float>(text.substr(0, used));
}

std::string Shortest(float value) {
    return ShortestOf(value, false);
}
std::string Shortest(double value) {
    return ShortestOf(value, false);
}
std::string ShortestFixed(float value) {
    return ShortestOf(value, true);
}
std::optional<float> ParseFloat(std::string_view text) {
    return ParseOf<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return ParseOf<double>(text);
}

}  // namespace NumberText::Portable

namespace NumberText {

#if defined(__cpp_lib_to_chars)

namespace {

template <class T>
std::string ToChars(T value, std::optional<std::chars_format> format) {
    char text[400];
    // Without a format, to_chars picks the shorter of fixed and scientific notation by itself.
    auto [end, error] = format ? std::to_chars(text, text + sizeof text, value, *format)
                               : std::to_chars(text, text + sizeof text, value);
    return error == std::errc() ? std::string(text, end) : std::string();
}

template <class T>
std::optional<T> FromChars(std::string_view text) {
    T value{};
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // Stopping before the end means trailing characters, which fail the parse just as an
    // out-of-range value does.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

}  // namespace

std::string Shortest(float value) {
    return ToChars(value, std::nullopt);
}
std::string Shortest(double value) {
    return ToChars(value, std::nullopt);
}
std::string ShortestFixed(float value) {
    return ToChars(value, std::chars_format::fixed);
}
std::optional<float> ParseFloat(std::string_view text) {
    return FromChars<float>(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return FromChars<double>(text);
}
std::optional<float> ParseFloatPrefix(std::string_view text, size_t& used) {
    float value = 0;
    auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars moves stop past a number that is out of range but leaves it at the start when
    // there is none, so used distinguishes the two failures.
    used = size_t(stop - text.data());
    if (error != std::errc()) return std::nullopt;
    return value;
}

#else

std::string Shortest(float value) {
    return Portable::Shortest(value);
}
std::string Shortest(double value) {
    return Portable::Shortest(value);
}
std::string ShortestFixed(float value) {
    return Portable::ShortestFixed(value);
}
std::optional<float> ParseFloat(std::string_view text) {
    return Portable::ParseFloat(text);
}
std::optional<double> ParseDouble(std::string_view text) {
    return Portable::ParseDouble(text);
}
std::optional<float> ParseFloatPrefix(std::string_view text, size_t& used) {
    return Portable::ParseFloatPrefix(text, used);
}

#endif

}  // namespace NumberText
