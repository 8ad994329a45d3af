/*
 * Lists the joysticks SDL sees and creates the devices fed by the event pump. Load must succeed
 * before a joystick can be created, while mouse and keyboard need no subsystem. A caller takes an
 * instance GUID from EnumerateJoysticks and hands it to CreateDevice, which finds the joystick
 * again by rebuilding the same GUID for each index. Pointer, screen size and modifier queries are
 * answered from the shared PlatInputFeed.
 */
#include "Plat/PlatSdlInputProvider.h"

#include <SDL.h>

#include <cstring>

#include "Plat/PlatInputFeed.h"
#include "Plat/PlatSdlInputDevice.h"

namespace {

constexpr uint32_t kVersion5 = 0x500;
constexpr uint32_t kVersion3 = 0x300;

PlatJoystickInfo::Subtype SubtypeOf(SDL_JoystickType type)
{
    switch (type) {
    case SDL_JOYSTICK_TYPE_GAMECONTROLLER:
        return PlatJoystickInfo::Subtype::gamepad;
    case SDL_JOYSTICK_TYPE_WHEEL:
        return PlatJoystickInfo::Subtype::wheel;
    case SDL_JOYSTICK_TYPE_FLIGHT_STICK:
        return PlatJoystickInfo::Subtype::flightStick;
    case SDL_JOYSTICK_TYPE_THROTTLE:
        return PlatJoystickInfo::Subtype::rudder;
    default:
        return PlatJoystickInfo::Subtype::traditional;
    }
}

PlatGuid ProductGuid(int index)
{
    const SDL_JoystickGUID guid = SDL_JoystickGetDeviceGUID(index);
    PlatGuid out;
    std::memcpy(out.bytes.data(), guid.data, out.bytes.size());
    return out;
}

// SDL names products, not instances: the instance is the product with the
// last four bytes replaced by SDL's instance id, unique while SDL runs.
PlatGuid InstanceGuid(int index)
{
    // Two identical pads share a product GUID, so only the replaced bytes tell them apart. The id
    // goes in low byte first: 0x0102 gives 02 01 00 00 in bytes 12 to 15.
    PlatGuid out = ProductGuid(index);
    const auto id = static_cast<uint32_t>(SDL_JoystickGetDeviceInstanceID(index));
    for (int i = 0; i < 4; ++i)
        out.bytes[12 + i] = static_cast<uint8_t>(id >> (8 * i));
    return out;
}

}  // namespace

PlatSdlInputProvider::~PlatSdlInputProvider()
{
    // SDL counts subsystem starts, so this gives back only the one start that Load made.
    if (m_started)
        SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
}

bool PlatSdlInputProvider::Load()
{
    // A second call after success does not start the subsystem again, which keeps the count at
    // one; after a failure it tries anew.
    if (!m_started)
        m_started = SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0;
    return m_started;
}

uint32_t PlatSdlInputProvider::Create(uint32_t version)
{
    return version == kVersion5 || version == kVersion3 ? PlatInputResult::kOk : PlatInputResult::kInvalidArgument;
}

uint32_t PlatSdlInputProvider::EnumerateJoysticks(std::vector<PlatJoystickInfo>& out)
{
    const int count = SDL_NumJoysticks();
    // SDL reports an error as a negative count; zero joysticks is a success that adds nothing.
    if (count < 0)
        return PlatInputResult::kGeneric;
    for (int i = 0; i < count; ++i) {
        PlatJoystickInfo info;
        const char* name = SDL_JoystickNameForIndex(i);
        // SDL may have no name for a joystick and return null, which a std::string cannot be built
        // from.
        info.instanceName = name ? name : "";
        info.productName = info.instanceName;
        info.subtype = SubtypeOf(SDL_JoystickGetDeviceType(i));
        info.instance = InstanceGuid(i);
        info.product = ProductGuid(i);
        // Entries are appended, so whatever the caller already had in the list stays.
        out.push_back(std::move(info));
    }
    return PlatInputResult::kOk;
}

uint32_t PlatSdlInputProvider::CreateDevice(PlatInputKind kind, const PlatGuid* instance,
                                            std::unique_ptr<PlatInputDevice>& out)
{
    if (kind != PlatInputKind::joystick) {
        out = std::make_unique<PlatSdlInputDevice>(kind, nullptr, -1);
        return PlatInputResult::kOk;
    }
    if (!instance || !m_started)
        return PlatInputResult::kInvalidArgument;
    // The GUID is searched for because SDL's indices shift as joysticks come and go, while the
    // instance id inside the GUID stays. A joystick unplugged since it was listed ends in
    // kNotFound.
    for (int i = 0, count = SDL_NumJoysticks(); i < count; ++i) {
        if (InstanceGuid(i) != *instance)
            continue;
        SDL_Joystick* joystick = SDL_JoystickOpen(i);
        if (!joystick)
            return PlatInputResult::kGeneric;
        // The device owns the open joystick from here and closes it. It is registered under the
        // instance id, not the index.
        out = std::make_unique<PlatSdlInputDevice>(kind, joystick, SDL_JoystickInstanceID(joystick));
        return PlatInputResult::kOk;
    }
    return PlatInputResult::kNotFound;
}

void PlatSdlInputProvider::CursorPosition(int32_t& x, int32_t& y)
{
    PlatInputFeed::Get().Pointer(x, y);
}

PlatRect PlatSdlInputProvider::ClientRect(PlatMainWindow* /*window*/)
{
    // Pointer positions are logical, so the client area is the logical screen.
    const PlatInputFeed& feed = PlatInputFeed::Get();
    return PlatRect{0, 0, feed.LogicalWidth(), feed.LogicalHeight()};
}

uint32_t PlatSdlInputProvider::ModifierFlags()
{
    return PlatInputFeed::Get().ModifierFlags();
}
