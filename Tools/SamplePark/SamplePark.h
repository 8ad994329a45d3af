#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TypeCatalog;
class WorldContainer;

// The sample park in the installed layout, written with the engine's own
// writers into a folder (a host path):
//
//   ErrorStrings.ini             the message table (SampleMessages)
//   KeyMap.ini                   the hot keys (SampleKeyMap)
//   GuiSamples.ini               dialog templates (SampleGuiSamples)
//   Menu.ini                     the menus' templates (SampleMenus)
//   registry.ini                 the registry file of this installation: its
//                                folders, relative to the park (RUFKIN_REGISTRY)
//   Levels/<area>.lvl            the nine areas' level packs (SampleArea)
//   Resource, Sound, UI, Video   folders named by the registry file; later
//                                work fills them; SampleFilms writes the films
//                                into Video and SampleWaves the sounds into
//                                Sound (make-sample-park does)
//   UI/Fonts/*.bmp               the bitmap fonts (SampleFonts)
//   UI/Gui                       the interface art (SampleUiArt)
//   UI/*.bmp                     the shade maps (SampleShadeMaps)
//   GuiControls.ini              the text and list control samples, with
//   GuiSampleText.txt            the text one of them shows (SampleGuiControls)
//   UI/UIRes.res                 the interface pack: the movie frames
//                                (SampleUiPack)
//   SaveGames                    the saved games' folder
//   Music/Track02-10.wav         the CD music (SampleMusic)
//
// The object types that the levels name are in the Resource folder's packs
// (SampleResources) and served by the type catalog too (SampleTypes). The
// same generator writes the same bytes: pack entries carry a fixed time stamp.
class SamplePark {
public:
    // The parts of the park, for those who need only some: a whole game reads
    // the base, the levels and the types, but draws no picture.
    enum Part : uint32_t {
        // The message table, the registry file and the folders.
        kBase = 1,
        kLevels = 2,
        // The object types with their animations and frame sounds.
        kTypes = 4,
        // The types' pictures.
        kPictures = 8,
        // Everything else: the menus' and the interface's files, fonts,
        // pointers, shade maps and music.
        kInterface = 16,
        kAll = 31,
    };

    static constexpr const char* kMessageFile = "ErrorStrings.ini";
    static constexpr const char* kRegistryFile = "registry.ini";
    static constexpr const char* kLevelsFolder = "Levels";

    // Writes those parts of the park into folder, making the folders it
    // needs; false, with a log line, at the first part that cannot be written.
    [[nodiscard]] static bool Write(const std::string& folder, uint32_t parts = kAll);
    // Reads every part back through the game's loaders and checks it: the
    // problems found, one line each, none for a sound park. A sound park is
    // also a first run: an empty saved games' folder and no "Prefs.ini".
    static std::vector<std::string> Validate(const std::string& folder);

    // The host path of area's level pack in the park at folder.
    static std::string LevelPath(const std::string& folder, int32_t area);
    // Writes one area's level pack at path, its types from catalog.
    [[nodiscard]] static bool WriteLevel(int32_t area, const std::string& path, TypeCatalog& catalog);
    // Writes the level of a world at path with the park's time stamp.
    [[nodiscard]] static bool WriteWorld(WorldContainer& world, const std::string& path);
    // The registry file's text.
    static std::string RegistryText();
};
