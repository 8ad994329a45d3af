#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

class NGfxImage;

// The park's bitmap fonts: DejaVu faces rasterised at generation time into
// the strip layout the engine imports (marker row 0, glyphs for the codes 32
// to 255 of Windows-1252 in order), written as 16-bit 565 bitmaps into
// UI/Fonts. Glyphs are monochrome ink with a one-pixel dark shadow to the
// lower right on a background that only the colour key uses.
class SampleFonts {
public:
    struct Font {
        const char* file;
        const char* face;
        int32_t pixels;
        bool highlight;
    };

    static constexpr const char* kFolder = "UI/Fonts";
    static constexpr const char* kFaceFolder = "/usr/share/fonts/truetype/dejavu";
    // The names that the factory, the controls and "Menu.ini" use.
    static constexpr std::array<Font, 6> kFonts = {{
        {"Small.bmp", "DejaVuSans.ttf", 11, false},
        {"SmallHi.bmp", "DejaVuSans.ttf", 11, true},
        {"Body.bmp", "DejaVuSans.ttf", 14, false},
        {"BodyHi.bmp", "DejaVuSans.ttf", 14, true},
        {"Title.bmp", "DejaVuSans-Bold.ttf", 22, false},
        {"TitleHi.bmp", "DejaVuSans-Bold.ttf", 22, true},
    }};
    // Engine colours (red in byte 0).
    static constexpr uint32_t kSeparator = 0xFF0000;   // blue
    static constexpr uint32_t kBackground = 0xFF00FF;  // magenta, the key
    static constexpr uint32_t kShadow = 0x202020;
    static constexpr uint32_t kInk = 0xF0F0F0;
    static constexpr uint32_t kHighlightInk = 0x00E0FF;  // yellow

    // Writes every font into park/UI/Fonts; false with one log line for a
    // face file that is missing or a strip that cannot be written.
    [[nodiscard]] static bool Write(const std::string& park);
    // The strip of one font; null with a log line when the face cannot be read.
    static NGfxImage* Render(const Font& font);
    // Reads each strip back and imports it: one line per font that is not
    // whole (224 glyphs of width 1 or more, as high as the strip).
    static std::vector<std::string> Check(const std::string& park);
};
