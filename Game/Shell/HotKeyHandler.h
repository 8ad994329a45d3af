#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "Base/DialogIds.h"

class ShellHost;
struct NInpEvent;

// The keys of "KeyMap.ini": fourteen commands, each bound to one keyboard
// scan code (0 = unbound). Once a frame, before the GUI sees any key, it
// drains the keyboard: the release of a bound key performs the commands
// handled here, and every other event goes on to the GUI.
class HotKeyHandler {
public:
    enum Command : int32_t {
        commandToggleModes = 0,
        commandConsole = 1,
        commandInfo = 2,
        commandShading = 3,
        commandShadows = 4,
        command3DHardware = 5,
        commandSeedingInfo = 6,
        commandEscapeMenu = 7,
        commandCdVolumeUp = 8,
        commandCdVolumeDown = 9,
        commandScreenGrab = 10,
        commandQuickSave = 11,
        commandQuickLoad = 12,
        commandChat = 13,
        kCommands = 14,
    };
    static constexpr const char* kKeyMapTable = "KeyMaping";
    // The playfield window and the characters it takes for chat and the quick
    // save and load.
    static constexpr uintptr_t kChatCharacter = 20;
    static constexpr uintptr_t kQuickSaveCharacter = 11;
    static constexpr uintptr_t kQuickLoadCharacter = 12;

    static HotKeyHandler& Get();
    static void Destroy();

    // Binds the commands that the file names; problems are logged and the
    // commands not named keep their keys.
    void LoadKeyMap(const char* fileName);
    // False when the keyboard has nothing queued; otherwise drains it and
    // returns true.
    bool ProcessKeys(ShellHost& application);

    uint16_t GetKey(int32_t command) const { return m_keys[size_t(command)]; }

private:
    // Performs the first command bound to key; false when the key goes on to
    // the GUI.
    bool Perform(uint32_t key);

    std::array<uint16_t, kCommands> m_keys{};
};
