/*
 * Turns a message text and its arguments into display text without handing the text to printf.
 * Format walks from '%' to '%', copying what lies between; ReadConversion parses each conversion,
 * and AppendField pads and appends the matching argument, with IntegerField making the digits. A
 * mismatch at any point drops the partial result and gives the raw text instead.
 */
#include "Base/MessageFormat.h"

#include <charconv>
#include <optional>
#include <string>
#include <string_view>

namespace {

struct Conversion {
    bool leftAlign = false;
    bool zeroPad = false;
    bool alternate = false;
    char sign = 0;  // '+', ' ' or none
    size_t width = 0;
    char kind = 0;
};

// Reads the conversion after a '%' at text[at]; at moves past it. None for a
// precision, a length modifier, '*' or a kind outside the accepted ones.
std::optional<Conversion> ReadConversion(std::string_view text, size_t& at)
{
    // Flags may come in any order and repeat. A '0' here is a flag, so a width starts at the first
    // digit from 1 to 9: "-08d" gives leftAlign, zeroPad and width 8. A '+' wins over a space in
    // either order.
    Conversion conversion;
    for (; at < text.size(); ++at) {
        const char c = text[at];
        if (c == '-')
            conversion.leftAlign = true;
        else if (c == '0')
            conversion.zeroPad = true;
        else if (c == '#')
            conversion.alternate = true;
        else if (c == '+' || (c == ' ' && conversion.sign != '+'))
            conversion.sign = c;
        else if (c != ' ')
            break;
    }
    // Once width reaches kMaxLength, further digits are consumed but not added, so it can't
    // overflow: the largest value is 1022 * 10 + 9 = 10229.
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
        if (conversion.width < MessageFormat::kMaxLength)
            conversion.width = conversion.width * 10 + size_t(text[at] - '0');
    if (at >= text.size())
        return std::nullopt;
    conversion.kind = text[at++];
    if (std::string_view("diuxcs").find(conversion.kind) == std::string_view::npos)
        return std::nullopt;
    return conversion;
}

// The field of one integer conversion, before padding: sign or prefix, digits.
void IntegerField(const Conversion& conversion, int32_t value, std::string& prefix, std::string& digits)
{
    char buffer[16];
    std::to_chars_result result;
    if (conversion.kind == 'd' || conversion.kind == 'i') {
        if (value < 0)
            prefix = "-";
        else if (conversion.sign != 0)
            prefix = std::string(1, conversion.sign);
        // Negating in unsigned arithmetic keeps INT32_MIN defined: its magnitude, 2147483648,
        // doesn't fit an int32_t.
        const uint32_t magnitude = value < 0 ? 0u - uint32_t(value) : uint32_t(value);
        result = std::to_chars(buffer, buffer + sizeof buffer, magnitude);
    } else {
        const int base = conversion.kind == 'x' ? 16 : 10;
        result = std::to_chars(buffer, buffer + sizeof buffer, uint32_t(value), base);
        if (conversion.kind == 'x' && conversion.alternate && value != 0)
            prefix = "0x";
    }
    digits.assign(buffer, result.ptr);
}

void AppendField(std::string& out, const Conversion& conversion, const MessageArgument& argument)
{
    std::string prefix;
    std::string body;
    bool zeroPad = false;
    if (conversion.kind == 's') {
        body = argument.text;
    } else if (conversion.kind == 'c') {
        body = std::string(1, static_cast<char>(argument.integer));
    } else {
        IntegerField(conversion, argument.integer, prefix, body);
        zeroPad = conversion.zeroPad && !conversion.leftAlign;
    }
    const size_t length = prefix.size() + body.size();
    const size_t padding = conversion.width > length ? conversion.width - length : 0;
    // Zeros go between prefix and digits: "%05d" with -42 has length 3 and padding 2, giving
    // "-0042". Spaces go outside the prefix.
    if (zeroPad) {
        out += prefix;
        out.append(padding, '0');
        out += body;
    } else if (conversion.leftAlign) {
        out += prefix + body;
        out.append(padding, ' ');
    } else {
        out.append(padding, ' ');
        out += prefix + body;
    }
}

}  // namespace

NSysString MessageFormat::Format(const char* text, std::initializer_list<MessageArgument> arguments)
{
    const std::string_view message(text != nullptr ? text : "");
    std::string out;
    const MessageArgument* next = arguments.begin();
    bool valid = true;
    for (size_t at = 0; valid && at < message.size();) {
        const size_t percent = message.find('%', at);
        out.append(message.substr(at, percent - at));
        if (percent == std::string_view::npos)
            break;
        at = percent + 1;
        if (at < message.size() && message[at] == '%') {
            out += '%';
            ++at;
            continue;
        }
        const std::optional<Conversion> conversion = ReadConversion(message, at);
        // The order of the tests matters: next is read only when a conversion was parsed and an
        // argument is left.
        valid = conversion && next != arguments.end() && next->isText == (conversion->kind == 's');
        if (valid)
            AppendField(out, *conversion, *next++);
        // Trimming each round keeps a text with many wide fields from growing out without bound.
        if (out.size() > size_t(kMaxLength))
            out.resize(kMaxLength);
    }
    // Arguments left over count as a mismatch too. The raw text keeps its "%%" as two characters.
    if (!valid || next != arguments.end())
        out.assign(message);
    if (out.size() > size_t(kMaxLength))
        out.resize(kMaxLength);
    return NSysString(out.c_str());
}
