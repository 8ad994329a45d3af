#pragma once

#include <string>

// Reals in the engine's text formats: a number with a decimal point, read
// into a float. Both the lexer and the writers go through here, so every real
// a writer puts down reads back as a number.
namespace NSysRealText {

// The float of a decimal text already converted to a double: beyond the
// float range, the largest float of its sign.
float FromDouble(double value) noexcept;

// Six decimals, as "%f" writes the value as a double. An infinity is written
// as the largest float of its sign (what the lexer makes of a text beyond the
// range) and a NaN, which no text can hold, as 0.
void Append(std::string& out, float value);

}  // namespace NSysRealText
