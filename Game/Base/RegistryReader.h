#pragma once

#include "Sys/NSysString.h"

// Reads string values of the installation's key,
// HKEY_LOCAL_MACHINE\Software\Larkmount Interactive\<product>\Paths, from the
// registry file. Nothing is ever written: a missing key stays missing.
class RegistryReader {
public:
    static constexpr const char* kProductName = "Rufkin-Tam";

    // The reader for kProductName, made on first use.
    static RegistryReader& Get();
    static void Destroy();

    explicit RegistryReader(const char* productName = kProductName);

    // True when the value exists and is not empty; text is the value, or
    // empty when it is missing. The file is read again on every call.
    [[nodiscard]] bool ReadValue(const char* name, NSysString& text) const;

    const NSysString& GetKeyPath() const noexcept { return m_keyPath; }

private:
    NSysString m_productName;
    NSysString m_keyPath;
};
