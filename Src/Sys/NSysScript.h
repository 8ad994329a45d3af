#pragma once

#include <cstdint>

#include "Sys/NSysScriptValue.h"

class NSysFile;
struct NSysClassInfo;

// A text document: a root table of named, typed values, read from and written
// to the script text form. The root is also the namespace of the text:
// definitions and enumerators become root entries, and identifiers used as
// values name root entries. Used on one thread.
class NSysScript {
public:
    NSysScript();
    virtual ~NSysScript();
    NSysScript(const NSysScript&) = delete;
    NSysScript& operator=(const NSysScript&) = delete;

    // Adds the entries of the named file to target (the root when null);
    // false when the file cannot be opened. Syntax errors are logged.
    [[nodiscard]] bool Load(const char* name, NSysScriptValue* target = nullptr);
    // The same over a file the caller opened and keeps, read from its position.
    [[nodiscard]] bool Load(NSysFile* file, NSysScriptValue* target = nullptr);
    // Writes the root as text to name, through "<name>.tmp" renamed over it,
    // so an old file is replaced whole or kept; false when any step fails.
    [[nodiscard]] bool Save(const char* name);
    // A file of the file class opened for reading, or null.
    virtual NSysFile* OpenFile(const char* name);

    // The entry key of the root table section (names without regard to case);
    // null when either is missing or section is not a table.
    NSysScriptValue* Find(const char* section, const char* key);
    // Find, appending what is missing. A section that is not a table becomes
    // one, so that the entry made here is the one Find returns.
    NSysScriptValue* FindOrCreate(const char* section, const char* key);
    // The entry's integer when it is one, else defaultValue.
    int32_t GetInteger(const char* section, const char* key, int32_t defaultValue);
    // Size 0 (or no buffer): the stored length. Otherwise copies min(length, size) bytes
    // into buffer and returns their count. 0 when the entry is missing or not binary.
    int32_t GetBinary(const char* section, const char* key, void* buffer, int32_t size);
    void SetInteger(const char* section, const char* key, int32_t value);
    void SetBinary(const char* section, const char* key, const void* bytes, int32_t count);

    NSysScriptValue& GetRoot() noexcept { return m_root; }
    const NSysScriptValue& GetRoot() const noexcept { return m_root; }
    const NSysClassInfo* GetFileClass() const noexcept { return m_fileClass; }
    // The class of the files OpenFile makes: NSysFile or a class derived from it.
    void SetFileClass(const NSysClassInfo* fileClass) noexcept { m_fileClass = fileClass; }

private:
    NSysScriptValue m_root;
    const NSysClassInfo* m_fileClass;
};
