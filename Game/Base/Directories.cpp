/*
 * Builds the game's folder strings when the singleton is constructed. The constructor maps the
 * disc drive and sets m_cdRoot first, because ReadPaths goes through ReadFolder to
 * ResolveRegistryPath, which tests m_cdRoot for disc values. With the registry switch off,
 * ReadPaths takes fixed folders under the working folder instead. A registry folder that cannot be
 * read or resolved is left empty, and only an empty resource folder leads to the fatal exit.
 */
#include "Base/Directories.h"

#include "Base/CommandLineOptions.h"
#include "Base/RegistryReader.h"
#include "Base/Singleton.h"
#include "Plat/PlatDriveTable.h"
#include "Sys/NSysFatalExit.h"
#include "Sys/NSysLog.h"

namespace {

const NSysString kResourceValue = "Resource";
const NSysString kSoundValue = "Sound";
const NSysString kUIValue = "UI";
const NSysString kMoviesValue = "Movies";
const NSysString kLevelsFolder = "Levels\\";
const NSysString kSaveGamesFolder = "SaveGames\\";
const NSysString kUIFolder = "UI\\";
const NSysString kSeparator = "\\";

}  // namespace

Directories& Directories::Get()
{
    return Singleton<Directories>::Get();
}

void Directories::Destroy()
{
    Singleton<Directories>::Destroy();
}

Directories::Directories()
{
    // The disc root does not depend on the registry switch: without the
    // registry there is no disc, whatever the folders are.
    NSysString discRoot;
    if (RegistryReader::Get().ReadValue("DiscRoot", discRoot)) {
        PlatDriveTable::Map(kDiscDrive, static_cast<const char*>(discRoot));
        const char root[] = {kDiscDrive, ':', '\\', 0};
        m_cdRoot = root;
    }
    ReadPaths();
}

void Directories::ReadPaths()
{
    if (CommandLineOptions::Get().GetRegistry()) {
        m_resource = ReadFolder(kResourceValue);
        if (m_resource.IsEmpty()) {
            NSysLog("You do not have the proper registry entries.  You must re-install Rufkin-Tam.\n");
            NSysFatalExit("No registry entries. You must re-install Rufkin-Tam.");
        }
        m_sound = ReadFolder(kSoundValue);
        m_ui = ReadFolder(kUIValue);
        m_video = ReadFolder(kMoviesValue);
    } else {
        m_resource = ".\\Resource\\";
        m_sound = ".\\Sound\\";
        m_ui = ".\\UI\\";
        m_video = ".\\Video\\";
    }
    m_levels = ".\\" + kLevelsFolder;
    m_saveGames = ".\\" + kSaveGamesFolder;
    m_localUI = ".\\" + kUIFolder;
}

NSysString Directories::ReadFolder(const char* valueName) const
{
    NSysString folder;
    if (!RegistryReader::Get().ReadValue(valueName, folder) || !ResolveRegistryPath(folder))
        return NSysString();
    return folder;
}

bool Directories::ResolveRegistryPath(NSysString& path) const
{
    NSysString folder;
    if (path.GetLength() >= 2 && path[0] == 'C' && path[1] == 'D') {
        if (m_cdRoot.IsEmpty()) {
            NSysLog("Registry path %s lies on the data disc, but the registry names no DiscRoot.\n",
                    static_cast<const char*>(path));
            return false;
        }
        // Only the first two characters change, so "CD\Sound" becomes "D:\Sound" here and gains
        // its closing separator below.
        folder = path;
        folder.SetAt(0, m_cdRoot[0]);
        folder.SetAt(1, ':');
    } else {
        // The value brings its own leading backslash: "\Sound" becomes ".\Sound" and then
        // ".\Sound\". An empty value becomes ".", the working folder itself, so folder has at
        // least one character when its last one is tested below.
        folder = "." + path;
    }
    if (folder[folder.GetLength() - 1] != '\\')
        folder += kSeparator;
    path = folder;
    return true;
}
