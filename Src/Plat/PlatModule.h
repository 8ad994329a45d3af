#pragma once

#include <string>

// A shared module loaded at run time. Closing is explicit or at destruction;
// the loader's own error text is kept for the caller's log line.
class PlatModule {
public:
    PlatModule() = default;
    ~PlatModule();
    PlatModule(const PlatModule&) = delete;
    PlatModule& operator=(const PlatModule&) = delete;

    // Opens the module at a host path (closing any open one first); false
    // with the loader's text in LastError when it cannot be loaded.
    [[nodiscard]] bool Open(const std::string& path);
    // The address of an exported name, or null with the loader's text in
    // LastError.
    void* Find(const char* name);
    // True when nothing was open or the loader let it go.
    bool Close();

    bool IsOpen() const noexcept { return m_handle != nullptr; }
    const std::string& LastError() const noexcept { return m_error; }

private:
    void TakeError();

    void* m_handle = nullptr;
    std::string m_error;
};
