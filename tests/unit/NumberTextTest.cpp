// The portable number text (the web build's) against the standard library's: any difference would
// change enciphered preferences and remote values written by one build and read by the other.

#include "platform/NumberText.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>
#include <vector>

namespace {

// Checks NumberText::Portable against std::to_chars and std::from_chars, which serve here as the
// reference answer. The Std helpers wrap those two calls so that their results have the same shape
// as the portable functions' results. One test turns the numbers from Samples into text both ways
// and compares the strings; the other parses fixed texts both ways and compares acceptance first,
// then value. Samples also feeds the closing round trip, where the library's shortest text has to
// parse back to the number it came from.
template <class T>
std::string StdShortest(T value) {
    char text[400];
    auto result = std::to_chars(text, text + sizeof text, value);
    return std::string(text, result.ptr);
}

std::string StdFixed(float value) {
    // Fixed notation spells out the zeros, so it needs far more room than the shortest form: the
    // largest float takes 39 digits before any sign. to_chars writes no terminator, so the
    // string's end comes from result.ptr.
    char text[400];
    auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
    return std::string(text, result.ptr);
}

// Turns from_chars into a whole-text parser. from_chars stops at the first character that does not
// fit and still reports success, so "1x" gives 1 with ptr before the x; comparing ptr with the end
// is what refuses it. An out-of-range text such as "1e999" is refused through ec instead.
template <class T>
std::optional<T> StdParse(const std::string& text) {
    T value{};
    auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || result.ec != std::errc() || result.ptr != text.data() + text.size()) return std::nullopt;
    return value;
}

// Builds the inputs for one type: chosen values, the type's limits, powers of two, random bit
// patterns and money-like amounts, then the negative of each. The values are finite, so callers
// can compare them with == without a NaN case.
template <class T>
std::vector<T> Samples() {
    std::vector<T> values;
    // The list is written in double and narrowed by T(value), so some entries land on neighbours
    // as floats: 16777217 needs 25 bits and becomes 16777216, and 1e-45 becomes the smallest
    // denormal. An entry above about 3.4e38 would not fit a float.
    for (double value :
         {0.0,  1.0,     0.1,  0.2,        0.3,        1.5,        2.5,   10.0,  100.0, 1000.0, 1e6,
          1e7,  1e8,     1e9,  12345678.0, 16777216.0, 16777217.0, 1e-5,  1e-7,  0.001, 0.002,  123.456,
          9.99, 99999.9, 1e15, 1e20,       1e30,       3e38,       1e-30, 1e-38, 1e-45, 33.3,   0.000123})
        values.push_back(T(value));
    values.push_back(std::numeric_limits<T>::max());
    // min() is the smallest positive normal number, not the most negative one; negative values
    // come from the mirroring at the end.
    values.push_back(std::numeric_limits<T>::min());
    values.push_back(std::numeric_limits<T>::denorm_min());
    values.push_back(std::numeric_limits<T>::epsilon());
    // Powers of two are where the interval that reads back is lopsided.
    for (int e = std::numeric_limits<T>::min_exponent - 1; e < std::numeric_limits<T>::max_exponent; ++e)
        values.push_back(std::ldexp(T(1), e));
    // A constant seed gives the same samples on every run, so a mismatch can be reproduced.
    std::mt19937_64 random(20261223);
    using Bits = std::conditional_t<std::is_same_v<T, float>, uint32_t, uint64_t>;
    for (int i = 0; i < 20000; ++i) {
        // Random bits rather than random values spread the samples over the whole exponent range,
        // denormals included. For float the cast keeps the low 32 bits of the 64-bit draw.
        Bits bits = Bits(random());
        T value;
        std::memcpy(&value, &bits, sizeof value);
        // An exponent of all ones means infinity or NaN; those patterns are dropped, so slightly
        // fewer than 20000 values are added.
        if (std::isfinite(value)) values.push_back(value);
    }
    // Money-like values: whole numbers and tenths, as the game stores them.
    for (int i = 0; i < 3000; ++i) values.push_back(T(i) * T(0.1));
    for (int i = 0; i < 2000; ++i) values.push_back(T(i * 37));
    // The count is taken before the loop because the loop appends to the same vector; testing
    // against values.size() would never end. Mirroring 0.0 also adds -0.0, whose text is "-0".
    size_t count = values.size();
    for (size_t i = 0; i < count; ++i) values.push_back(-values[i]);
    return values;
}

TEST(NumberTextTest, ShortestTextIsTheStandardLibrarysForFloatsAndDoubles) {
    int mismatches = 0;
    for (float value : Samples<float>()) {
        if (NumberText::Portable::Shortest(value) == StdShortest(value) &&
            NumberText::Portable::ShortestFixed(value) == StdFixed(value))
            continue;
        // All mismatches are counted but only the first few are printed, so a broken algorithm
        // does not flood the log. The counter carries on into the double loop, whose limit is 20:
        // after 15 float mismatches, 5 double ones are still printed.
        if (++mismatches <= 10)
            ADD_FAILURE() << "float " << StdShortest(value) << ": portable " << NumberText::Portable::Shortest(value)
                          << ", fixed " << NumberText::Portable::ShortestFixed(value) << " vs " << StdFixed(value);
    }
    for (double value : Samples<double>()) {
        // Doubles are compared in shortest form only, since StdFixed takes a float.
        if (NumberText::Portable::Shortest(value) == StdShortest(value)) continue;
        if (++mismatches <= 20)
            ADD_FAILURE() << "double " << StdShortest(value) << ": portable " << NumberText::Portable::Shortest(value);
    }
    EXPECT_EQ(mismatches, 0);
    // These two calls go through the functions outside Portable and compare with literal text, so
    // they do not depend on the Std helpers.
    EXPECT_EQ(NumberText::Shortest(1.5f), "1.5");
    EXPECT_EQ(NumberText::ShortestFixed(120.f), "120");
}

TEST(NumberTextTest, ParsingAcceptsAndRefusesWhatFromCharsDoes) {
    // Some texts are accepted for one type and refused for the other: "3.5e38" is above the
    // largest float but an ordinary double, and "4.9e-324" is a double denormal far below any
    // float. "0x10" is refused because parsing stops after the 0, and "+1" because from_chars
    // takes no leading plus.
    const std::vector<std::string> texts = {"0",
                                            "-0",
                                            "1",
                                            "1.5",
                                            "-2.25",
                                            "1e5",
                                            "1E5",
                                            "1e+5",
                                            "1e-5",
                                            ".5",
                                            "5.",
                                            "1e",
                                            "1e+",
                                            "e5",
                                            ".",
                                            "-",
                                            "",
                                            "+1",
                                            " 1",
                                            "1 ",
                                            "1x",
                                            "0x10",
                                            "0x1p3",
                                            "inf",
                                            "-inf",
                                            "INF",
                                            "infinity",
                                            "nan",
                                            "NaN",
                                            "nan(1)",
                                            "-nan",
                                            "1e999",
                                            "-1e999",
                                            "1e-999",
                                            "1e-45",
                                            "1.4e-45",
                                            "3.4e38",
                                            "3.5e38",
                                            "1.7976931348623157e308",
                                            "1.8e308",
                                            "2.2250738585072014e-308",
                                            "4.9e-324",
                                            "007",
                                            "1.5e00001",
                                            "12345678901234567890",
                                            "0.1"};
    for (const std::string& text : texts) {
        SCOPED_TRACE("\"" + text + "\"");
        std::optional<float> f = NumberText::Portable::ParseFloat(text);
        std::optional<float> stdF = StdParse<float>(text);
        // Has to be an ASSERT: the comparison below dereferences stdF after checking only f.
        ASSERT_EQ(f.has_value(), stdF.has_value());
        // NaN compares unequal to itself, so for the nan texts agreement on acceptance is all that
        // is checked.
        if (f && !std::isnan(*f)) {
            EXPECT_EQ(*f, *stdF);
        }
        std::optional<double> d = NumberText::Portable::ParseDouble(text);
        std::optional<double> stdD = StdParse<double>(text);
        ASSERT_EQ(d.has_value(), stdD.has_value());
        if (d && !std::isnan(*d)) {
            EXPECT_EQ(*d, *stdD);
        }
    }
    // A number at the start of a longer text, as an SVG attribute has it.
    for (std::string text : {"12px", "1e", "1e+", "1e5x", "-.5,2", "-", "x1", "inf!", "-infinityx", "nan(1)x", "nan(",
                             "0x10", "3.5e38 ", "1e-999 9", ".", "7"}) {
        SCOPED_TRACE("prefix of \"" + text + "\"");
        size_t used = 0;
        std::optional<float> value = NumberText::Portable::ParseFloatPrefix(text, used);
        float expected = 0;
        // Here from_chars is called directly, because StdParse would refuse the trailing text this
        // case is about. For "12px" stop is 2 characters in, and for "1e+" it is 1, as an exponent
        // without digits is not part of the number.
        auto [stop, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
        // An out-of-range number is a failure even as a prefix, so "3.5e38 " has to give no value;
        // used is compared only after success.
        ASSERT_EQ(value.has_value(), error == std::errc());
        if (value) {
            EXPECT_EQ(used, size_t(stop - text.data()));
            if (!std::isnan(*value)) {
                EXPECT_EQ(*value, expected);
            }
        }
    }
    // Every shortest text reads back as its number.
    for (double value : Samples<double>()) ASSERT_EQ(NumberText::Portable::ParseDouble(StdShortest(value)), value);
}

}  // namespace
