#pragma once

#include <string>

// The full path of the running program, in host form (never converted as a
// Windows path).
namespace PlatProgramPath {

// The kernel's link "/proc/self/exe"; argv[0] when it cannot be read.
std::string Get(const char* argv0);

// The same over any link, so that tests can name a missing one.
std::string FromLink(const char* link, const char* argv0);

}  // namespace PlatProgramPath
