/*
 * Gathers the picture, animation and font names in the menu file and reports those the park cannot
 * supply. Names are picked from all string values by their form alone, then looked up in the packs
 * and, failing that, on disk.
 */
#include "SamplePark/SampleMenuArt.h"

#include <filesystem>
#include <set>

#include "Plat/PlatHostPath.h"
#include "SamplePark/SampleMenus.h"
#include "SamplePark/SampleScript.h"
#include "Shell/AppNorvo.h"
#include "Sys/NSysDataDrive.h"
#include "Sys/NSysDataDriveCache.h"
#include "Sys/NSysDataFile.h"
#include "Sys/NSysScript.h"

namespace SampleMenuArt {

namespace {

bool IsArtName(const std::string& text)
{
    // A name needs a folder and a lower-case ending: "Fonts\Body.bmp" counts, "Body.bmp" does not.
    // The length test keeps size() - 4 from wrapping below zero.
    if (text.find('\\') == std::string::npos || text.size() < 4)
        return false;
    const std::string end = text.substr(text.size() - 4);
    return end == ".img" || end == ".anm" || end == ".bmp";
}

// The set drops repeats, so a picture used by many buttons is looked up and reported once.
void CollectNames(const NSysScriptValue& table, std::set<std::string>& names)
{
    SampleScript::ForEachLeaf(table, [&](const NSysScriptValue& value) {
        if (value.GetType() != NSysScriptValue::kString)
            return;
        const std::string text(static_cast<const char*>(value.GetString()));
        if (IsArtName(text))
            names.insert(text);
    });
}

// The entry of the pack the game's mapping names, or else the plain file.
bool Holds(NSysDataDriveCache& packs, const std::string& ui, const std::string& name)
{
    NSysString path((ui + "\\" + name).c_str());
    NSysString member;
    if (NSysDataDrive* drive = packs.GetDrive(path, member)) {
        NSysDataFile file;
        if (drive->OpenEntry(member, &file)) {
            file.Close();
            return true;
        }
    }
    std::string host;
    // Reached also when a pack is found but lacks the entry. Resolve returns 0 on success, and a
    // folder of that name does not count.
    return PlatHostPath::Resolve((ui + "\\" + name).c_str(), host) == 0 && std::filesystem::is_regular_file(host);
}

}  // namespace

std::vector<std::string> Check(const std::string& park)
{
    NSysScript document;
    if (!document.Load((park + "/" + SampleMenus::kFile).c_str()))
        return {std::string("the file ") + SampleMenus::kFile + " does not open"};
    std::set<std::string> names;
    CollectNames(document.GetRoot(), names);
    NSysDataDriveCache packs;
    // The mapping must be set before the first lookup, as it decides which pack a path belongs to.
    packs.SetMapFunction(&AppNorvo::MapDataDriveName);
    std::vector<std::string> problems;
    for (const std::string& name : names) {
        if (!Holds(packs, park + "/UI", name))
            problems.push_back(std::string(SampleMenus::kFile) + " names " + name + ", which the park lacks");
    }
    return problems;
}

}  // namespace SampleMenuArt
