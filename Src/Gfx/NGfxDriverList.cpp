/*
 * Builds an adapter's record and takes over its drivers, giving each one a pointer back to the
 * adapter that now owns it.
 */
#include "Gfx/NGfxDriverList.h"

NGfxDriverList::NGfxDriverList(uint32_t kindFlags, std::string description, std::string name, bool primaryDisplay)
    : m_kindFlags(kindFlags), m_description(std::move(description)), m_name(std::move(name)),
      m_primaryDisplay(primaryDisplay)
{
}

NGfxDriverList::~NGfxDriverList() = default;

NGfxDriver* NGfxDriverList::AddDriver(std::unique_ptr<NGfxDriver> driver)
{
    driver->SetOwner(this);
    m_drivers.push_back(std::move(driver));
    return m_drivers.back().get();
}
