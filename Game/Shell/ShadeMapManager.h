#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

#include "Base/DialogIds.h"
#include "Plat/PlatRect.h"
#include "Sys/NSysString.h"
#include "World/LightSources.h"

class RufkinObject;

// The shade maps, prepared 8-bit pictures of light values, and the light
// grid built from them each frame: while the chase lights the playfield it
// is dimmed to half with a shade map laid over it, otherwise neutral. Also
// keeps the light sources that level objects register.
class ShadeMapManager : public LightSources {
public:
    enum Map : int32_t { mapNormal = 0, mapBoxSmall = 1, mapBoxLarge = 2, mapCount = 5 };
    static constexpr std::array<const char*, mapCount> kFiles = {"shademap_normal.bmp", "shademap_boxsmall.bmp",
                                                                 "shademap_boxlarge.bmp", "4.bmp", "5.bmp"};
    // The playfield window, whose bottom edge ends the rows built.
    static constexpr uint8_t kDimmed = 32;

    struct Light {
        RufkinObject* object = nullptr;
        // Parameter 301 in bits 0-7, 302 in 8-15, 303 in 16-23.
        uint32_t parameters = 0;
    };
    struct ShadeMap {
        int32_t width = 0;
        int32_t height = 0;
        // Rows of width values, each at most the brightest light value.
        std::vector<uint8_t> values;
    };

    // Made on first use from the installation's UI folder.
    static ShadeMapManager& Get();
    static void Destroy();

    // Loads the maps from folder (Windows form, ending '\'); each one that is
    // missing, unreadable or not 8-bit is logged and left out.
    explicit ShadeMapManager(const NSysString& folder);

    void AddLight(RufkinObject* object, uint8_t p302, uint8_t p303, uint8_t p301) override;
    // The in-game dialogs ask to darken cells under them; the lighting asks
    // nothing of it.
    void DarkenRect(const PlatRect&, int32_t) {}

    // dialogId: the current in-game dialog, 0 for none; playfield: the
    // playfield window's screen rectangle, null when it does not exist.
    void BuildLightGrid(int32_t dialogId, const PlatRect* playfield) const;

    bool GetChaseLighting() const noexcept { return m_chaseLighting; }
    void SetChaseLighting(bool on) noexcept { m_chaseLighting = on; }
    const std::vector<Light>& GetLights() const noexcept { return m_lights; }
    const std::optional<ShadeMap>& GetMap(int32_t map) const { return m_maps[size_t(map)]; }

private:
    static std::optional<ShadeMap> Load(const NSysString& folder, const char* name);

    std::array<std::optional<ShadeMap>, mapCount> m_maps;
    std::vector<Light> m_lights;
    bool m_chaseLighting = true;
};
