/*
 * Formats money through NumberText, turning "-0" into "0" so no sign shows.
 */
#include "room/PlainDecimal.h"

#include "platform/NumberText.h"

std::string PlainDecimal(float value) {
    std::string text = NumberText::ShortestFixed(value);
    return text == "-0" ? "0" : text;
}
