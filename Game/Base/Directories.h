#pragma once

#include "Sys/NSysString.h"

// Where the installed data lies. Sound, UI, resource and video folders come
// from the registry (or built-in defaults when the "registry" switch is off);
// the others are fixed folders under the working folder. A registry value
// beginning "CD" lies on the data disc, whose host folder the registry value
// "DiscRoot" names and which is reached through drive kDiscDrive. Folders are
// in Windows form and end with '\'; an empty folder is one the installation
// does not have.
class Directories {
public:
    static constexpr char kDiscDrive = 'D';

    // The folders, made on first use: the disc root, then ReadPaths.
    static Directories& Get();
    static void Destroy();

    Directories();

    // Fills every folder but the disc root from the registry or the defaults.
    // Without a usable "Resource" value (and the switch on) it logs and makes
    // the fatal exit, and the resource folder stays empty if that returns.
    void ReadPaths();

    // Turns a registry value into a folder: "CD..." onto the disc's drive,
    // anything else relative to the working folder, with a closing '\'.
    // False, with one log line, for a disc value when there is no disc root;
    // path is then unchanged.
    bool ResolveRegistryPath(NSysString& path) const;

    NSysString GetSoundDir() const { return m_sound; }
    NSysString GetUIDir() const { return m_ui; }
    NSysString GetResourceDir() const { return m_resource; }
    NSysString GetLevelsDir() const { return m_levels; }
    NSysString GetSaveGamesDir() const { return m_saveGames; }
    NSysString GetVideoDir() const { return m_video; }
    NSysString GetLocalUIDir() const { return m_localUI; }
    // "D:\" when the registry names a disc root, else empty.
    NSysString GetCdRoot() const { return m_cdRoot; }

private:
    // The folder of a registry value, or empty when it is missing or does
    // not resolve.
    NSysString ReadFolder(const char* valueName) const;

    NSysString m_sound;
    NSysString m_ui;
    NSysString m_resource;
    NSysString m_levels;
    NSysString m_saveGames;
    NSysString m_video;
    NSysString m_localUI;
    NSysString m_cdRoot;
};
