#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Gfx/NGfxDriver.h"

// One display adapter as its back end found it, owning its drivers.
class NGfxDriverList {
public:
    static constexpr uint32_t kDisplayAdapter = 0x600;
    static constexpr uint32_t kMemoryAdapter = 0x100;

    NGfxDriverList(uint32_t kindFlags, std::string description, std::string name, bool primaryDisplay = false);
    virtual ~NGfxDriverList();
    NGfxDriverList(const NGfxDriverList&) = delete;
    NGfxDriverList& operator=(const NGfxDriverList&) = delete;

    // Takes the driver and makes this adapter its owner.
    NGfxDriver* AddDriver(std::unique_ptr<NGfxDriver> driver);

    uint32_t GetKindFlags() const noexcept { return m_kindFlags; }
    const std::string& GetDescription() const noexcept { return m_description; }
    const std::string& GetName() const noexcept { return m_name; }
    // The primary display driver (the adapter that has no GUID).
    bool IsPrimaryDisplay() const noexcept { return m_primaryDisplay; }
    size_t GetDriverCount() const noexcept { return m_drivers.size(); }
    NGfxDriver* GetDriver(size_t index) const { return m_drivers[index].get(); }

private:
    uint32_t m_kindFlags;
    std::string m_description;
    std::string m_name;
    bool m_primaryDisplay;
    std::vector<std::unique_ptr<NGfxDriver>> m_drivers;
};
