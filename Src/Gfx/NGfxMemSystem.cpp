/*
 * Sets up a video system with a single memory adapter and hands out interfaces for it.
 */
#include "Gfx/NGfxMemSystem.h"

#include "Gfx/NGfxMemInterface.h"

bool NGfxMemSystem::Init()
{
    // A repeated call must not add the adapter again.
    if (IsInitialised())
        return true;
    auto adapter = std::make_unique<NGfxDriverList>(NGfxDriverList::kMemoryAdapter, kAdapterName, kAdapterName);
    adapter->AddDriver(std::make_unique<NGfxDriver>(kDriverName, NGfxDriver::k2D | NGfxDriver::kWindowed));
    AddAdapter(std::move(adapter));
    SetInitialised();
    return true;
}

NGfxInterface* NGfxMemSystem::CreateInterface(PlatMainWindow* window)
{
    return AddInterface(new NGfxMemInterface(this, window));
}
