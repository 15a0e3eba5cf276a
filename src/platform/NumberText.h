#pragma once
// Floating-point numbers as text, exactly as std::to_chars writes them and std::from_chars reads them.
//
// Stored and compared text depends on this form: enciphered preferences hold a float's text, remote
// values and ad revenue are read and written as text. The web build's C++ library has no floating-point
// to_chars/from_chars, so there the portable forms in NumberText::Portable stand in; they give byte for
// byte the same text (NumberTextTest compares them with the standard library on the native build).
//
//     NumberText::Shortest(1.5f)        -> "1.5"     (fixed or scientific, whichever is shorter)
//     NumberText::Shortest(1e20)        -> "1e+20"
//     NumberText::ShortestFixed(120.f)  -> "120"     (never an exponent)
//     NumberText::ParseDouble("2.5")    -> 2.5; "+1", " 1", "1x", "0x10", "1e999" -> nullopt

#include <optional>
#include <string>
#include <string_view>

namespace NumberText {

// The shortest text that reads back as the same number; "inf", "-inf", "nan" for those.
std::string Shortest(float value);
std::string Shortest(double value);
// The shortest text in fixed notation that reads back as the same number.
std::string ShortestFixed(float value);
// The whole text as a number in from_chars' general format; nullopt when it is not one or is out of range.
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
// The number at the start of the text (from_chars without the whole-text rule); `used` gets its length.
std::optional<float> ParseFloatPrefix(std::string_view text, size_t& used);

// The same on top of the C library's printf and strtod, which every platform has.
namespace Portable {
std::string Shortest(float value);
std::string Shortest(double value);
std::string ShortestFixed(float value);
std::optional<float> ParseFloat(std::string_view text);
std::optional<double> ParseDouble(std::string_view text);
std::optional<float> ParseFloatPrefix(std::string_view text, size_t& used);
}  // namespace Portable

}  // namespace NumberText
