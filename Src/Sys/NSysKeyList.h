#pragma once

#include <cstdint>

#include "Sys/NSysArray.h"
#include "Sys/NSysKeyListEntry.h"
#include "Sys/NSysMap.h"
#include "Sys/NSysString.h"

class NSysFile;
class NSysLexer;

// A small property list: integers, reals and texts under unsigned 16-bit keys,
// kept in ascending key order so that a lookup is a binary search.
//
// Binary form (little-endian): total size of the form (0 for an empty list,
// and nothing follows), flags (bit 1: texts follow), count, count entries of
// key (16), type (8), pad (8) and value (32), then for each string entry in
// order its length with the terminator (32) and its bytes.
//
// Text form: "KeyList", then per entry "Key" key type value, then "End";
// keywords without regard to case, keys as numbers or through a name map.
class NSysKeyList {
public:
    // Names of keys, compared case-sensitively.
    using NameToKeyMap = NSysMap<NSysString, uint16_t>;
    using KeyToNameMap = NSysMap<uint16_t, NSysString>;

    // Indentation beyond this many spaces is cut.
    static constexpr int32_t kMaxIndentation = 79;

    NSysKeyList() = default;
    NSysKeyList(const NSysKeyList&) = delete;
    NSysKeyList& operator=(const NSysKeyList&) = delete;

    // The entry of key, or null.
    NSysKeyListEntry* Find(uint16_t key);
    const NSysKeyListEntry* Find(uint16_t key) const;
    int32_t GetCount() const noexcept { return m_entries.GetSize(); }
    // Not validated: index must be below GetCount().
    NSysKeyListEntry& GetEntry(int32_t index) { return m_entries[index]; }
    const NSysKeyListEntry& GetEntry(int32_t index) const { return m_entries[index]; }

    // Replaces the entry of the same key or inserts it in key order; answers
    // its index.
    int32_t Set(const NSysKeyListEntry& entry);
    int32_t SetInteger(uint16_t key, int32_t value);
    int32_t SetReal(uint16_t key, float value);
    // Keeps its own copy of text.
    int32_t SetString(uint16_t key, const char* text);
    void Clear();

    // Reads the binary form from the file's position. A form that is short,
    // out of order or inconsistent leaves the list empty and answers false.
    [[nodiscard]] bool ReadBinary(NSysFile* file);
    // False when the file takes fewer bytes than the form.
    [[nodiscard]] bool WriteBinary(NSysFile* file) const;
    // Reads the text form; false (keeping what was read) when it does not
    // start with "KeyList", ends before "End" or holds an entry it cannot
    // store: a key that is not 0-65535 or not in names, a numeric type other
    // than 0-2, or a value of the wrong kind.
    [[nodiscard]] bool ReadText(NSysLexer& lexer, const NameToKeyMap* names);
    // Writes the text form, indented by that many spaces; keys found in
    // names are written by name. Texts are escaped so that they read back
    // unchanged. False when the file takes fewer bytes.
    [[nodiscard]] bool WriteText(NSysFile* file, int32_t indentation, const KeyToNameMap* names) const;

private:
    NSysArray<NSysKeyListEntry> m_entries;
};
