#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Gfx/NGfxDriverList.h"
#include "Gfx/NGfxInterface.h"
#include "Sys/NSysObject.h"
#include "Sys/NSysVideoSystemSeam.h"

class PlatMainWindow;

// The root of a video back end: what the machine offers (adapters, their
// drivers and modes) and the interfaces made through it, one per window.
// Deleting the system deletes its adapters and every interface still held.
class NGfxSystem : public NSysObject, public NSysVideoSystemSeam {
public:
    NSYS_DECLARE_CLASS(NGfxSystem, NSysObject);

    NGfxSystem();
    ~NGfxSystem() override;
    NGfxSystem(const NGfxSystem&) = delete;
    NGfxSystem& operator=(const NGfxSystem&) = delete;

    // True once the adapter list is ready; a second call answers at once.
    bool Init() override { return false; }
    // The back end's interface for the window, held by this system.
    NGfxInterface* CreateInterface(PlatMainWindow* window) override;
    // Null is accepted; an interface of another system is left alone.
    void DestroyInterface(NSysObject* videoInterface) override;

    size_t GetAdapterCount() const noexcept { return m_adapters.size(); }
    NGfxDriverList* GetAdapter(size_t index) const { return m_adapters[index].get(); }
    // The first driver of the first adapter; null without one.
    NGfxDriver* GetDefaultDriver() const noexcept;
    size_t GetInterfaceCount() const noexcept { return m_interfaces.size(); }
    bool IsInitialised() const noexcept { return m_state == 1; }

protected:
    NGfxDriverList* AddAdapter(std::unique_ptr<NGfxDriverList> adapter);
    // Holds a new interface; returns it.
    NGfxInterface* AddInterface(NGfxInterface* videoInterface);
    void SetInitialised() noexcept { m_state = 1; }

private:
    int32_t m_state = 0;
    std::vector<std::unique_ptr<NGfxDriverList>> m_adapters;
    std::vector<NGfxInterface*> m_interfaces;
};
