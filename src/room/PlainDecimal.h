#pragma once
// Money as the room screen prints it: the shortest plain decimal that reads back as the same float,
// with no exponent and no prefix ("120", "12.5").

#include <string>

std::string PlainDecimal(float value);
