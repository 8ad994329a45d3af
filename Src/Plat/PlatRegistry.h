#pragma once

#include <string>
#include <string_view>

// The registry stand-in: keys and string values in a text file, read only.
//
//   [HKEY_LOCAL_MACHINE\Software\Maker\Product\Paths]   opens a key (its full path)
//   Name=Value                                          a value: the text after the first '='
//   ; or # at the start of a line                       a comment
//
// Blanks around key paths, names and values are trimmed and a CR at a line's
// end is dropped. Key paths and value names compare without regard to case.
// The first occurrence of a value wins; every other line is ignored, and an
// embedded NUL ends its line. Nothing is ever written.
class PlatRegistry {
public:
    static constexpr std::string_view kLocalMachine = "HKEY_LOCAL_MACHINE";

    // The file of this user: RUFKIN_REGISTRY when set, else
    // $XDG_CONFIG_HOME/rufkin-tam/registry.ini, else
    // $HOME/.config/rufkin-tam/registry.ini; empty when none can be named.
    static std::string FilePath();

    // Value name of the key at keyPath ("HKEY_LOCAL_MACHINE\Software\...") in
    // the registry file at hostPath. False when the file cannot be read or
    // holds no such value; value may be empty when the file says so.
    [[nodiscard]] static bool ReadValue(const std::string& hostPath, std::string_view keyPath, std::string_view name,
                                        std::string& value);
};
