/*
 * Looks up single values in an INI-style text file that stands in for a registry. FilePath picks
 * the file from the environment, and ReadValue scans it afresh on each call, tracking whether the
 * current section is the wanted key. Section and value names are compared without regard to case.
 */
#include "Plat/PlatRegistry.h"

#include <cstdlib>
#include <fstream>

#include "Plat/PlatCaseFold.h"

namespace {

std::string_view Trim(std::string_view text)
{
    const size_t first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const size_t last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool SameFolded(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (PlatCaseFold::ToLower(a[i]) != PlatCaseFold::ToLower(b[i]))
            return false;
    return true;
}

std::string EnvironmentText(const char* name)
{
    const char* text = std::getenv(name);
    return text != nullptr ? std::string(text) : std::string();
}

}  // namespace

std::string PlatRegistry::FilePath()
{
    // An explicit file wins, then the configuration folder, then the home folder; an empty
    // variable counts as unset, and an empty result makes ReadValue return false.
    std::string path = EnvironmentText("RUFKIN_REGISTRY");
    if (!path.empty())
        return path;
    std::string folder = EnvironmentText("XDG_CONFIG_HOME");
    if (folder.empty()) {
        const std::string home = EnvironmentText("HOME");
        if (home.empty())
            return {};
        folder = home + "/.config";
    }
    return folder + "/rufkin-tam/registry.ini";
}

bool PlatRegistry::ReadValue(const std::string& hostPath, std::string_view keyPath, std::string_view name,
                             std::string& value)
{
    if (hostPath.empty())
        return false;
    std::ifstream file(hostPath, std::ios::binary);
    bool inKey = false;
    std::string line;
    while (std::getline(file, line)) {
        std::string_view text(line);
        text = text.substr(0, text.find('\0'));
        // Goes before Trim, which strips only blanks and tabs.
        if (!text.empty() && text.back() == '\r')
            text.remove_suffix(1);
        text = Trim(text);
        if (text.empty() || text.front() == ';' || text.front() == '#')
            continue;
        if (text.front() == '[') {
            // A header without its closing bracket is skipped and leaves the current section in
            // force.
            if (text.back() == ']')
                inKey = SameFolded(Trim(text.substr(1, text.size() - 2)), keyPath);
            continue;
        }
        // The first equals sign splits the line, so "Path = a=b" gives "a=b". The first match
        // wins, and value stays untouched when there is none.
        const size_t equals = text.find('=');
        if (!inKey || equals == std::string_view::npos || !SameFolded(Trim(text.substr(0, equals)), name))
            continue;
        value = Trim(text.substr(equals + 1));
        return true;
    }
    return false;
}
