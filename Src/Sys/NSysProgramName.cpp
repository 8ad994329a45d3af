/*
 * Derives two names from a program's path: the bare name without folder or extension, and the path
 * of a report file beside the program.
 */
#include "Sys/NSysProgramName.h"

namespace {

size_t NameStart(std::string_view path)
{
    const size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? 0 : slash + 1;
}

// The position of the extension's dot, or the path's length without one.
size_t ExtensionDot(std::string_view path)
{
    const size_t start = NameStart(path);
    const size_t dot = path.rfind('.');
    // A dot in a folder name or at the very start of the file name begins no extension.
    return dot == std::string_view::npos || dot <= start ? path.size() : dot;
}

NSysString Text(std::string_view text)
{
    NSysString result;
    result.AssignChars(static_cast<int32_t>(text.size()), text.data());
    return result;
}

}  // namespace

namespace NSysProgramName {

NSysString ShortName(std::string_view path)
{
    const size_t start = NameStart(path);
    return Text(path.substr(start, ExtensionDot(path) - start));
}

NSysString ReportName(std::string_view path)
{
    const size_t dot = ExtensionDot(path);
    // An extension of three or more characters is replaced: "game.exe" gives "game.ERR", but
    // "game.so" gives "game.so.ERR".
    if (path.size() - dot >= 4)
        return Text(path.substr(0, dot + 1)) + "ERR";
    return Text(path) + ".ERR";
}

}  // namespace NSysProgramName
