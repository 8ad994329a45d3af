#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The park's "KeyMap.ini": every hot-key command bound to one key. Function
// keys stand wherever an action would surprise someone typing (only the
// release of a key acts; its press and character still reach the GUI).
class SampleKeyMap {
public:
    static constexpr const char* kFile = "KeyMap.ini";
    // Scan codes by command number.
    static constexpr std::array<uint16_t, 14> kKeys = {
        52,  // "." toggles windowed and full screen
        88,  // F12 console
        59,  // F1 information
        63,  // F5 shading
        64,  // F6 shadows
        65,  // F7 3D hardware
        66,  // F8 seeding information
        1,   // Escape: the escape menu
        27,  // "]" CD volume up
        26,  // "[" CD volume down
        87,  // F11 screen grabbing
        60,  // F2 quick save
        62,  // F4 quick load
        20,  // T chat
    };

    static std::string Text();
    // Writes the file into the park's folder (a host path).
    [[nodiscard]] static bool Write(const std::string& folder);
    // Loads it through the hot keys: one line per command bound otherwise.
    static std::vector<std::string> Check(const std::string& folder);
};
