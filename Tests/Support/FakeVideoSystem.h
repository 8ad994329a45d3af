/*
 * Provides a recording video system and a memory variant that reuses its whole flow. The base
 * class does the recording and owns the interface; the variant changes only the name prefix and
 * the two hooks that decide success.
 */
#pragma once

#include "Support/FakeEngine.h"
#include "Sys/NSysObject.h"
#include "Sys/NSysVideoSystemSeam.h"

// A video system that records its calls; its interface is a FakeHandle.
class FakeVideoSystem : public NSysObject, public NSysVideoSystemSeam {
public:
    NSYS_DECLARE_CREATABLE_CLASS(FakeVideoSystem, NSysObject);
    FakeVideoSystem() = default;
    ~FakeVideoSystem() override;

    bool Init() override;
    NSysObject* CreateInterface(PlatMainWindow* window) override;
    void DestroyInterface(NSysObject* videoInterface) override;

protected:
    explicit FakeVideoSystem(const char* name) : m_name(name) {}
    virtual bool InitSucceeds() const { return FakeEngine::Behaviour().videoInit; }
    virtual bool MakesInterface() const { return FakeEngine::Behaviour().videoInterface; }

private:
    // The pointer is kept, not the text, so a name passed in must outlive the object.
    const char* m_name = "video";
    NSysObject* m_interface = nullptr;
};

class FakeMemoryVideoSystem : public FakeVideoSystem {
public:
    NSYS_DECLARE_CREATABLE_CLASS(FakeMemoryVideoSystem, FakeVideoSystem);
    FakeMemoryVideoSystem() : FakeVideoSystem("memory") {}

protected:
    // The memory system's Init cannot be made to fail; only its interface can be withheld.
    bool InitSucceeds() const override { return true; }
    bool MakesInterface() const override { return FakeEngine::Behaviour().memoryInterface; }
};
