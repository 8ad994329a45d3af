/*
 * Looks up fixed file names and music tracks by id, so that callers need no range checks of their
 * own. Each public method passes its id to one of two bounds-checked helpers: areas fall back to a
 * stand-by row, while the other tables give null. The two methods for dynamic objects also put a
 * folder before the name and turn null into an empty string. All data is constant, so the calls
 * share no changing state and can come in any order.
 */
#include "Rules/AreaTables.h"

#include <array>

namespace {

struct Area {
    const char* levelFile;
    int32_t cdTrack;
};

// The row number is the area id, so the order must not change: area 3 is FerrisWheel.lvl with
// track 3. A missing row would still compile and leave a null file name.
constexpr std::array<Area, kAreas> kAreaTable = {{
    {"Funhouse.lvl", 4},
    {"Midway.lvl", 7},
    {"LogFlume.lvl", 5},
    {"FerrisWheel.lvl", 3},
    {"BumperCars.lvl", 2},
    {"PirateShip.lvl", 9},
    {"RollerCoaster.lvl", 10},
    {"MerryGoRound.lvl", 6},
    {"MiniWorld.lvl", 8},
}};
// Track 2 is also that of area 4, so the track alone does not show that an id was invalid.
constexpr Area kInvalidArea = {"This is an invalid area name.", 2};

constexpr std::array<const char*, kSeats> kPlayerFiles = {
    "play_Tavo\\Tavo.bobj",
    "play_Lirrel\\Lirrel.bobj",
    "play_Odrey\\Odrey.bobj",
    "play_Brisco\\Brisco.bobj",
};

constexpr std::array<const char*, kSuspects> kSuspectFiles = {
    "sus_SecurityGuard\\SecurityGuard.bobj", "sus_Magician\\Magician.bobj", "sus_Farmer\\Farmer.bobj",
    "sus_Groundskeeper\\Groundskeeper.bobj", "sus_Clown\\Clown.bobj",       "sus_Banker\\Banker.bobj",
};

// Ids that are multiples of 3 are the rare pieces.
constexpr std::array<const char*, AreaTables::kDynamicIds> kTrapComponentFiles = {
    "fishingpole.bobj",   "waterhose.bobj", "cement.bobj",    "hotsauce.bobj",    "creampie.bobj",      "bucket.bobj",
    "remotecontrol.bobj", "axe.bobj",       "batteries.bobj", "skateboard.bobj",  "hook.bobj",          "lever.bobj",
    "scissors.bobj",      "tentstake.bobj", "rope.bobj",      "springs.bobj",     "picnicblanket.bobj", "soap.bobj",
    "slingshot.bobj",     "rock.bobj",      "parachute.bobj", "wirecutters.bobj", "grease.bobj",        "net.bobj",
    "marbles.bobj",       "molasses.bobj",  "pillow.bobj",
};

// The position is the id, and a list that is too short compiles with null entries at its end.
constexpr std::array<const char*, AreaTables::kDynamicIds> kRedHerringFiles = {
    "BaseballCap.bobj",  "Camera.bobj",      "CandyApple.bobj", "CottonCandy.bobj", "Extinguisher.bobj",
    "HandSaw.bobj",      "HotDog.bobj",      "Ladder.bobj",     "Lollipop.bobj",    "MustardBottle.bobj",
    "PeanutBag.bobj",    "PopcornBag.bobj",  "Rake.bobj",       "RollerSkate.bobj", "Shoe.bobj",
    "SkeetballTix.bobj", "SodaCup.bobj",     "StoreBag.bobj",   "TeddyBearA.bobj",  "TeddyBearB.bobj",
    "Tire.bobj",         "ToyDrum.bobj",     "ToyPlane.bobj",   "ToyTruck.bobj",    "ToyTrumpet.bobj",
    "Wagon.bobj",        "WateringCan.bobj",
};

// Returns a reference to constant data in either case, so the file name taken from it stays valid
// for the whole run.
const Area& AreaAt(int32_t area) noexcept
{
    return area >= 0 && area < kAreas ? kAreaTable[static_cast<size_t>(area)] : kInvalidArea;
}

// N comes from the table passed in, so each table is checked against its own length.
template <size_t N>
const char* Entry(const std::array<const char*, N>& table, int32_t index) noexcept
{
    return index >= 0 && static_cast<size_t>(index) < N ? table[static_cast<size_t>(index)] : nullptr;
}

std::string InFolder(const char* folder, const char* file)
{
    // The null test has to come first, because appending a null pointer to a std::string is
    // undefined.
    return file ? std::string(folder) + file : std::string();
}

}  // namespace

const char* AreaTables::LevelFile(int32_t area) noexcept
{
    return AreaAt(area).levelFile;
}

int32_t AreaTables::CdTrack(int32_t area) noexcept
{
    return AreaAt(area).cdTrack;
}

const char* AreaTables::PlayerFile(int32_t seat) noexcept
{
    return Entry(kPlayerFiles, seat);
}

const char* AreaTables::SuspectFile(int32_t id) noexcept
{
    return Entry(kSuspectFiles, id);
}

const char* AreaTables::DogFile() noexcept
{
    return "play_Rufkin\\Rufkin.bobj";
}

const char* AreaTables::VillainFile() noexcept
{
    return "sus_ghoul\\ghoul.bobj";
}

std::string AreaTables::TrapComponentFile(int32_t id)
{
    // Id 3 gives "Pickup\hotsauce.bobj"; id 27 is past the end and gives an empty string.
    return InFolder("Pickup\\", Entry(kTrapComponentFiles, id));
}

std::string AreaTables::RedHerringFile(int32_t id)
{
    // Id 5 gives "NonPickup\HandSaw.bobj".
    return InFolder("NonPickup\\", Entry(kRedHerringFiles, id));
}
