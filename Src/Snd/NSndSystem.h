#pragma once

#include "Sys/NSysList.h"
#include "Sys/NSysObject.h"
#include "Sys/NSysSoundSystemSeam.h"
#include "Sys/NSysString.h"

class NSndInterface;

// Starts a sound library and makes the interfaces that play through it; it
// owns them, and its destruction deletes them.
class NSndSystem : public NSysObject, public NSysSoundSystemSeam {
public:
    NSYS_DECLARE_CLASS(NSndSystem, NSysObject);
    ~NSndSystem() override;

    bool Init() override { return false; }
    NSysObject* CreateInterface(PlatMainWindow*) override { return nullptr; }
    // Null is accepted; true.
    virtual bool DestroyInterface(NSndInterface* soundInterface);

    bool IsInitialised() const noexcept { return m_initialised; }
    const NSysString& GetName() const noexcept { return m_name; }
    int32_t GetInterfaceCount() const noexcept { return m_interfaces.GetCount(); }

protected:
    void AddInterface(NSndInterface* soundInterface);
    void DeleteInterfaces();

    bool m_initialised = false;
    NSysString m_name;

private:
    NSysList<NSndInterface*> m_interfaces;
};
