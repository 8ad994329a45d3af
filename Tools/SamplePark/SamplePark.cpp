/*
 * Generates a complete sample game installation in a folder and reads it back to check it. Write
 * makes the folders first, then the selected parts, and stops at the first failure; Validate runs
 * its checks one after another and gathers their problems into one list. Both register the world
 * object classes and fill a type catalog before they touch a level, and one catalog serves all
 * areas. Levels are saved into memory first and then copied entry by entry into the real pack,
 * which replaces their time stamps. The registry table is shared by the writing and the checking
 * side, so the two agree on names and folders.
 */
#include "SamplePark/SamplePark.h"

#include <array>
#include <filesystem>
#include <system_error>

#include "Base/ErrorStringTable.h"
#include "Base/RegistryReader.h"
#include "Plat/PlatRegistry.h"
#include "Rules/AreaTables.h"
#include "SamplePark/SampleArea.h"
#include "SamplePark/SampleAreaCheck.h"
#include "SamplePark/SampleCursors.h"
#include "SamplePark/SampleFonts.h"
#include "SamplePark/SampleGuiControls.h"
#include "SamplePark/SampleGuiSamples.h"
#include "SamplePark/SampleImageFiles.h"
#include "SamplePark/SampleKeyMap.h"
#include "SamplePark/SampleMenuArt.h"
#include "SamplePark/SampleMenuLayout.h"
#include "SamplePark/SampleMenus.h"
#include "SamplePark/SampleMessages.h"
#include "SamplePark/SampleMusic.h"
#include "SamplePark/SampleResources.h"
#include "SamplePark/SampleShadeMaps.h"
#include "SamplePark/SampleTypes.h"
#include "SamplePark/SampleUiArt.h"
#include "SamplePark/SampleUiPack.h"
#include "SamplePark/SampleWheelArt.h"
#include "SamplePark/TypeCatalog.h"
#include "Sys/NSysDataDrive.h"
#include "Sys/NSysDataFile.h"
#include "Sys/NSysException.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysMemFile.h"
#include "UI/PrefsFile.h"
#include "World/WorldContainer.h"

namespace {

// The entries WriteWorld copies into a level pack. The copy fails if the saved world lacks one of
// them, and an entry not listed here does not reach the pack.
constexpr std::array<const char*, 3> kLevelEntries = {"/World.dat", "/Info.dat", "/Objects.dat"};
// Every entry of the park's packs carries this time, so that the bytes do
// not depend on the day they were made.
constexpr uint64_t kTimeStamp = 0;

// Pairs a registry value's name with the folder it points to. The two can differ: the value
// "Movies" points to the folder "Video".
struct RegistryFolder {
    const char* value;
    const char* folder;
};
constexpr std::array<RegistryFolder, 4> kRegistryFolders = {
    {{"Resource", "Resource"}, {"Sound", "Sound"}, {"UI", "UI"}, {"Movies", "Video"}}};
constexpr const char* kSaveGamesFolder = "SaveGames";

std::string Join(const std::string& folder, const std::string& name)
{
    return folder + "/" + name;
}

// A folder that already exists is no error for create_directories, so a park can be written over
// an earlier one. Missing parent folders are made as well.
bool MakeFolder(const std::string& path)
{
    std::error_code error;
    std::filesystem::create_directories(path, error);
    if (error) {
        NSysLog("ERROR: Sample park: the folder %s cannot be made.\n", path.c_str());
        return false;
    }
    return true;
}

bool WriteText(const std::string& path, const std::string& text)
{
    NSysFile file;
    bool written = false;
    // A file that does not open leaves written false and falls through to the log line below.
    if (file.Open(path.c_str(), NSysFile::modeCreate | NSysFile::modeWrite, nullptr)) {
        try {
            written = file.Write(text.data(), uint32_t(text.size())) == text.size();
            // Close stays inside the try block: if it throws after a full write, the handler sets
            // written back to false.
            file.Close();
        } catch (NSysException* exception) {
            // The exception is thrown as a pointer, so the handler has to dispose of it itself.
            exception->Delete();
            written = false;
        }
    }
    if (!written)
        NSysLog("ERROR: Sample park: %s cannot be written.\n", path.c_str());
    return written;
}

// Copies one entry of a level pack into another with the park's time stamp.
bool CopyEntry(NSysDataDrive& from, NSysDataDrive& to, const char* name)
{
    NSysDataFile source;
    if (!from.OpenEntry(name, &source))
        return false;
    // The entry is held in memory as a whole. The target entry is created only after a full read,
    // so a source that cannot be read leaves no empty entry behind in the target.
    std::vector<uint8_t> bytes(size_t(source.GetLength()));
    const bool read = source.Read(bytes.data(), uint32_t(bytes.size())) == bytes.size();
    source.Close();
    NSysDataFile target;
    if (!read || !to.CreateEntry(name, &target, &kTimeStamp))
        return false;
    const bool written = target.Write(bytes.data(), uint32_t(bytes.size())) == bytes.size();
    target.Close();
    return written;
}

// Returns at the first difference, so there is at most one problem line from here.
std::vector<std::string> CheckMessages(const std::string& folder)
{
    ErrorStringTable table;
    if (!table.Load(Join(folder, SamplePark::kMessageFile).c_str()))
        return {"the message table does not load"};
    const std::vector<std::string>& texts = SampleMessages::Texts();
    // The counts must agree before the loop, which uses the indices of the expected texts to read
    // from the loaded table.
    if (table.GetCount() != int32_t(texts.size()))
        return {"the message table holds " + std::to_string(table.GetCount()) + " messages"};
    for (size_t i = 0; i < texts.size(); ++i) {
        if (texts[i] != static_cast<const char*>(table.GetString(int32_t(i))))
            return {"message " + std::to_string(i) + " reads back otherwise"};
    }
    return {};
}

std::vector<std::string> CheckRegistry(const std::string& folder)
{
    const std::string path = Join(folder, SamplePark::kRegistryFile);
    // The key is put together from the same two pieces as the section header in RegistryText;
    // change both together or no value will be found.
    const std::string key =
        std::string(PlatRegistry::kLocalMachine) + "\\" + static_cast<const char*>(RegistryReader().GetKeyPath());
    std::vector<std::string> problems;
    for (const RegistryFolder& entry : kRegistryFolders) {
        std::string value;
        // The value must match to the letter, with a backslash at both ends: "Movies" must read
        // \Video\. The folder itself is looked at only when the value is right, so an entry yields
        // one problem at most.
        if (!PlatRegistry::ReadValue(path, key, entry.value, value) || value != std::string("\\") + entry.folder + "\\")
            problems.push_back(std::string("the registry value ") + entry.value + " is missing");
        else if (!std::filesystem::is_directory(Join(folder, entry.folder)))
            problems.push_back(std::string("the folder ") + entry.folder + " is missing");
    }
    return problems;
}

// A first run: saved games go into an empty folder, and no preferences file
// stands in for the defaults.
std::vector<std::string> CheckFirstRun(const std::string& folder)
{
    std::vector<std::string> problems;
    std::error_code error;
    const std::string saves = Join(folder, kSaveGamesFolder);
    // With an error code argument these calls report failure as false instead of throwing. A saves
    // folder that exists but cannot be listed is therefore reported as not empty.
    if (!std::filesystem::is_directory(saves, error))
        problems.push_back(std::string("the folder ") + kSaveGamesFolder + " is missing");
    else if (!std::filesystem::is_empty(saves, error))
        problems.push_back(std::string("the folder ") + kSaveGamesFolder + " is not empty");
    if (std::filesystem::exists(Join(folder, PrefsFile::kFile), error))
        problems.push_back(std::string("the park holds ") + PrefsFile::kFile);
    return problems;
}

// Opens one area's pack and leaves the inspection to SampleAreaCheck. A pack that does not open
// gives a single problem, and the area's other checks are skipped.
std::vector<std::string> CheckLevel(const std::string& folder, int32_t area, TypeCatalog& catalog)
{
    const std::string path = SamplePark::LevelPath(folder, area);
    NSysDataDrive pack;
    std::vector<std::string> problems;
    if (!pack.Open(path.c_str(), 0)) {
        problems.push_back("does not open");
    } else {
        SampleAreaCheck check(&catalog);
        problems = check.Check(area, pack);
        pack.Close();
    }
    // The file name is put in front here, after both branches, so that a failed open and the
    // findings of the area check are labelled alike.
    for (std::string& problem : problems)
        problem = std::string(AreaTables::LevelFile(area)) + ": " + problem;
    return problems;
}

}  // namespace

std::string SamplePark::LevelPath(const std::string& folder, int32_t area)
{
    return Join(Join(folder, kLevelsFolder), AreaTables::LevelFile(area));
}

std::string SamplePark::RegistryText()
{
    std::string text = "; The installation of the sample park: its folders, relative to the park.\n";
    text += std::string("[") + PlatRegistry::kLocalMachine.data() + "\\" +
            static_cast<const char*>(RegistryReader().GetKeyPath()) + "]\n";
    for (const RegistryFolder& entry : kRegistryFolders)
        text += std::string(entry.value) + "=\\" + entry.folder + "\\\n";
    return text;
}

bool SamplePark::WriteLevel(int32_t area, const std::string& path, TypeCatalog& catalog)
{
    // Each level gets a fresh world, so nothing carries over from one area to the next except
    // through the shared catalog. If the build fails, WriteWorld is not called and no pack is
    // created.
    WorldContainer world(&catalog);
    return SampleArea::Build(area, world, catalog) && WriteWorld(world, path);
}

bool SamplePark::WriteWorld(WorldContainer& world, const std::string& path)
{
    // The world writer stamps entries with the time of day: it writes into
    // memory, and the entries are copied into the pack with the park's stamp.
    NSysMemFile memory;
    NSysDataDrive scratch;
    scratch.InitNew(&memory);
    // From here on sound collects the result: once it is false, the && chains skip the remaining
    // steps up to the closing of the pack.
    bool sound = world.SaveLevel(&scratch);
    // The scratch drive is still open when a second drive reads the same memory, so its data has
    // to be flushed first.
    scratch.Flush();
    NSysDataDrive written;
    // Saving has moved the position in the memory file; it goes back to the start before the
    // second drive attaches.
    memory.Seek(0, NSysFile::begin);
    sound = sound && written.Attach(&memory, 0);
    NSysDataDrive pack;
    sound = sound && pack.Create(path.c_str());
    for (const char* entry : kLevelEntries)
        sound = sound && CopyEntry(written, pack, entry);
    // Close is the left operand so that the pack is closed even when an earlier step failed.
    sound = pack.Close() && sound;
    if (!sound)
        NSysLog("ERROR: Sample park: the level %s cannot be written.\n", path.c_str());
    return sound;
}

bool SamplePark::Write(const std::string& folder, uint32_t parts)
{
    // The folders are made whatever parts are asked for, because the writers further down put
    // their files into them.
    if (!MakeFolder(Join(folder, kLevelsFolder)) || !MakeFolder(Join(folder, kSaveGamesFolder)) ||
        !MakeFolder(Join(folder, SampleMusic::kFolder)))
        return false;
    for (const RegistryFolder& entry : kRegistryFolders) {
        if (!MakeFolder(Join(folder, entry.folder)))
            return false;
    }
    if ((parts & kBase) && (!WriteText(Join(folder, kMessageFile), SampleMessages::FileText()) ||
                            !WriteText(Join(folder, kRegistryFile), RegistryText())))
        return false;
    if ((parts & kInterface) &&
        (!WriteText(Join(folder, SampleGuiSamples::kFile), SampleGuiSamples::Text()) ||
         !WriteText(Join(folder, SampleMenus::kFile), SampleMenus::Text()) || !SampleMusic::Write(folder) ||
         !SampleCursors::Write(folder) || !SampleKeyMap::Write(folder) || !SampleShadeMaps::Write(folder) ||
         !SampleUiPack::Write(folder)))
        return false;
    // World classes and catalog come before the first level, since WriteLevel builds worlds from
    // them.
    RegisterWorldObjectClasses();
    TypeCatalog catalog;
    SampleTypes::AddTo(catalog);
    // The part is tested in the loop condition: without kLevels the loop ends before its first
    // pass.
    for (int32_t area = 0; (parts & kLevels) && area < kAreas; ++area) {
        if (!WriteLevel(area, LevelPath(folder, area), catalog))
            return false;
    }
    if ((parts & kInterface) && (!SampleFonts::Write(folder) || !SampleUiArt::Write(folder) ||
                                 !SampleGuiControls::Write(folder) || !SampleWheelArt::Write(folder)))
        return false;
    // Either bit writes the types and their animations; kPictures only adds the pictures. For
    // example, kTypes alone (4 & 12 = 4) writes packs without pictures, while kBase | kLevels (3 &
    // 12 = 0) returns true without writing any.
    return !(parts & (kTypes | kPictures)) ||
           SampleResources::Write(Join(folder, SampleResources::kFolder), SampleTypes::All(), (parts & kPictures) != 0);
}

// Goes on after a problem, so one call shows the faults of all areas and files together, in the
// order of the checks below. Strings are moved out of each check's temporary list, which lives
// until its loop ends.
std::vector<std::string> SamplePark::Validate(const std::string& folder)
{
    std::vector<std::string> problems = CheckMessages(folder);
    for (std::string& problem : CheckRegistry(folder))
        problems.push_back(std::move(problem));
    for (std::string& problem : CheckFirstRun(folder))
        problems.push_back(std::move(problem));
    for (std::string& problem : SampleMusic::Check(folder))
        problems.push_back(std::move(problem));
    // Repeated here because Validate can be called on an existing park without Write having run in
    // this process.
    RegisterWorldObjectClasses();
    TypeCatalog catalog;
    SampleTypes::AddTo(catalog);
    for (int32_t area = 0; area < kAreas; ++area) {
        for (std::string& problem : CheckLevel(folder, area, catalog))
            problems.push_back(std::move(problem));
    }
    for (std::string& problem : SampleCursors::Check(folder))
        problems.push_back(std::move(problem));
    for (std::string& problem : SampleUiPack::Check(folder))
        problems.push_back(std::move(problem));
    for (std::string& problem : SampleImageFiles::Check(folder))
        problems.push_back(std::move(problem));
    for (std::string& problem : SampleFonts::Check(folder))
        problems.push_back(std::move(problem));
    for (std::string& problem : SampleMenus::Check(folder))
        problems.push_back(std::move(problem));
    for (std::string& problem : SampleMenuArt::Check(folder))
        problems.push_back(std::move(problem));
    for (std::string& problem : SampleUiArt::Check(folder))
        problems.push_back(std::move(problem));
    for (std::string& problem : SampleWheelArt::Check(folder))
        problems.push_back(std::move(problem));
    for (std::string& problem : SampleKeyMap::Check(folder))
        problems.push_back(std::move(problem));
    for (std::string& problem : SampleShadeMaps::Check(folder))
        problems.push_back(std::move(problem));
    for (std::string& problem : SampleGuiControls::Check(folder))
        problems.push_back(std::move(problem));
    for (std::string& problem : SampleResources::Check(Join(folder, SampleResources::kFolder), SampleTypes::All()))
        problems.push_back(std::move(problem));
    for (std::string& problem : SampleGuiSamples::Check(folder))
        problems.push_back(std::move(problem));
    for (std::string& problem : SampleMenuLayout::Check(folder))
        problems.push_back(std::move(problem));
    return problems;
}
