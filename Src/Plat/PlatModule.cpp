/*
 * Holds one dynamic loader handle and copies the loader's error text as soon as a call fails,
 * since dlerror hands a text out once and later calls may replace it.
 */
#include "Plat/PlatModule.h"

#include <dlfcn.h>

PlatModule::~PlatModule()
{
    Close();
}

void PlatModule::TakeError()
{
    const char* text = dlerror();
    m_error = text ? text : "unknown loader error";
}

bool PlatModule::Open(const std::string& path)
{
    Close();
    // Drops an error left by an earlier call, so that TakeError reads this one's.
    dlerror();
    m_handle = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!m_handle) {
        TakeError();
        return false;
    }
    m_error.clear();
    return true;
}

void* PlatModule::Find(const char* name)
{
    if (!m_handle) {
        m_error = "no module is open";
        return nullptr;
    }
    dlerror();
    void* address = dlsym(m_handle, name);
    // A symbol may legitimately be null; only the loader's error text says it is missing.
    if (!address)
        TakeError();
    return address;
}

bool PlatModule::Close()
{
    if (!m_handle)
        return true;
    const bool closed = dlclose(m_handle) == 0;
    if (!closed)
        TakeError();
    // Forgotten even when dlclose fails, so the destructor does not close it again.
    m_handle = nullptr;
    return closed;
}
