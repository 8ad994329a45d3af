#pragma once

#include <functional>
#include <string_view>

// A modal message with no owner window. Shown by SDL when its video is up,
// else written to stderr; tests replace the sink to read what was shown.
namespace PlatMessageBox {

enum class Kind { Information, Error };

using Sink = std::function<void(std::string_view caption, std::string_view text, Kind kind)>;

void Show(std::string_view caption, std::string_view text, Kind kind);

// Installs a sink and returns the previous one; an empty sink restores the
// default.
Sink Replace(Sink sink);

}  // namespace PlatMessageBox
