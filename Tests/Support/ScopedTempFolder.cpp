/*
 * Makes a uniquely named folder and deletes its whole tree on destruction.
 */
#include "Support/ScopedTempFolder.h"

#include <stdexcept>
#include <system_error>

#include <stdlib.h>

ScopedTempFolder::ScopedTempFolder()
{
    std::string pattern = (std::filesystem::temp_directory_path() / "rufkin-test-XXXXXX").string();
    // mkdtemp rewrites the X's in place, so pattern then holds the real name.
    if (!mkdtemp(pattern.data()))
        throw std::runtime_error("cannot create a temporary folder");
    m_path = pattern;
}

ScopedTempFolder::~ScopedTempFolder()
{
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::filesystem::remove_all(m_path, ignored);
}
