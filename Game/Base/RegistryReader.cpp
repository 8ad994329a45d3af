/*
 * Looks up values under a key path that the constructor builds once from the product name.
 */
#include "Base/RegistryReader.h"

#include <string>

#include "Base/Singleton.h"
#include "Plat/PlatRegistry.h"

RegistryReader& RegistryReader::Get()
{
    return Singleton<RegistryReader>::Get();
}

void RegistryReader::Destroy()
{
    Singleton<RegistryReader>::Destroy();
}

// m_productName must stay declared before m_keyPath, whose initialiser reads it.
RegistryReader::RegistryReader(const char* productName)
    : m_productName(productName), m_keyPath("Software\\Larkmount Interactive\\" + m_productName + "\\Paths")
{
}

bool RegistryReader::ReadValue(const char* name, NSysString& text) const
{
    const std::string key = std::string(PlatRegistry::kLocalMachine) + '\\' + static_cast<const char*>(m_keyPath);
    std::string value;
    // A failed read counts as an empty value, so text never keeps its old content.
    if (!PlatRegistry::ReadValue(PlatRegistry::FilePath(), key, name, value))
        value.clear();
    text = value.c_str();
    return !value.empty();
}
