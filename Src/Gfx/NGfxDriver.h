#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Gfx/NGfxDisplayMode.h"

class NGfxDriverList;

// A depth buffer layout a driver offers.
struct NGfxDepthFormat {
    uint8_t zDepth = 0;
    uint8_t stencilDepth = 0;
    uint32_t pixelFormatId = 0;
};

// One rendering driver of an adapter, with its display modes sorted deepest
// and largest first, and the usable ones that its filter keeps.
class NGfxDriver {
public:
    // Flag bits.
    static constexpr uint8_t kPrimaryDisplay = 0x01;
    static constexpr uint8_t k3D = 0x02;
    static constexpr uint8_t kHardware = 0x04;
    static constexpr uint8_t k2D = 0x08;
    static constexpr uint8_t kWindowed = 0x10;
    static constexpr uint8_t kDepthBuffers = 0x20;
    static constexpr uint8_t kNonLocalTextures = 0x40;
    static constexpr uint8_t kMultiTexture = 0x80;
    // Second flag byte.
    static constexpr uint8_t kTrilinear = 0x01;

    using Filter = bool (*)(const NGfxDisplayMode& mode);

    NGfxDriver(std::string name, uint8_t flags);
    virtual ~NGfxDriver();
    NGfxDriver(const NGfxDriver&) = delete;
    NGfxDriver& operator=(const NGfxDriver&) = delete;

    // Appends a mode; its driver becomes this one. Sort and filter after.
    void AddMode(const NGfxDisplayMode& mode);
    void AddDepthFormat(const NGfxDepthFormat& format) { m_depthFormats.push_back(format); }
    // Deeper first, then larger (width times height); equal keys in any order.
    void SortModes();
    // Null keeps every mode; rebuilds the usable list in mode order.
    void SetFilter(Filter filter);
    // Appends the usable modes that match the request (all of them for a
    // null request), keeping their order. desktopDepth stands for a zero
    // depth in a window.
    bool FindModes(const NGfxDisplayMode* request, std::vector<NGfxDisplayMode*>& out, uint32_t desktopDepth) const;
    // The depth format with exactly these bits, or null.
    const NGfxDepthFormat* FindDepthFormat(uint8_t zDepth, uint8_t stencilDepth) const;

    NGfxDriverList* GetOwner() const noexcept { return m_owner; }
    void SetOwner(NGfxDriverList* owner) noexcept { m_owner = owner; }
    const std::string& GetName() const noexcept { return m_name; }
    uint8_t GetFlags() const noexcept { return m_flags; }
    uint8_t GetFlags2() const noexcept { return m_flags2; }
    void SetFlags2(uint8_t flags) noexcept { m_flags2 = flags; }
    bool Has(uint8_t flag) const noexcept { return (m_flags & flag) != 0; }
    size_t GetModeCount() const noexcept { return m_modes.size(); }
    NGfxDisplayMode& GetMode(size_t index) const { return *m_modes[index]; }
    const std::vector<NGfxDisplayMode*>& GetUsableModes() const noexcept { return m_usable; }
    std::vector<uint32_t>& TextureFormats() noexcept { return m_textureFormats; }

private:
    NGfxDriverList* m_owner = nullptr;
    std::string m_name;
    uint8_t m_flags;
    uint8_t m_flags2 = 0;
    std::vector<std::unique_ptr<NGfxDisplayMode>> m_modes;
    std::vector<NGfxDepthFormat> m_depthFormats;
    std::vector<uint32_t> m_textureFormats;
    std::vector<NGfxDisplayMode*> m_usable;
    Filter m_filter = nullptr;
};
