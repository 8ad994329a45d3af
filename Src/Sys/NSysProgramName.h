#pragma once

#include <string_view>

#include "Sys/NSysString.h"

// Name rules over the program's host path. Only '/' separates folders, so a
// dotted folder (".local/bin/rufkin") never lends its dot to the file name,
// and a leading dot belongs to the name, not to an extension.
namespace NSysProgramName {

// The file name without folder and extension: "rufkin" for "/opt/x.y/rufkin.bin".
NSysString ShortName(std::string_view path);

// The crash report beside the program: an extension of three or more
// characters becomes "ERR" ("rufkin.bin" gives "rufkin.ERR"); otherwise ".ERR"
// is appended to the whole path ("rufkin.x" gives "rufkin.x.ERR").
NSysString ReportName(std::string_view path);

}  // namespace NSysProgramName
