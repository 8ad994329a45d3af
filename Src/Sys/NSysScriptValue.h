#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "Sys/NSysList.h"
#include "Sys/NSysString.h"

class NSysScript;

// One named, typed value of a script document: an integer, a real, a string,
// bytes or a table of further values in document order. Values own all they
// hold; a table's entries stay at their addresses while the table changes.
class NSysScriptValue {
public:
    enum Type : int32_t {
        kInteger = 0,
        kReal = 1,
        kString = 2,
        kBinary = 3,
        kTable = 4,
    };

    // Entries are held by pointer so that inserting in the middle (the list
    // adds only at its ends) moves no entry a caller may hold.
    using Table = NSysList<std::unique_ptr<NSysScriptValue>>;

    // Unnamed, integer 0.
    explicit NSysScriptValue(NSysScript* owner = nullptr) noexcept : m_owner(owner) {}
    ~NSysScriptValue();
    // Deep copies go through Copy, so that none happens by accident.
    NSysScriptValue(const NSysScriptValue&) = delete;
    NSysScriptValue& operator=(const NSysScriptValue&) = delete;
    NSysScriptValue(NSysScriptValue&& other) noexcept;
    NSysScriptValue& operator=(NSysScriptValue&& other) noexcept;

    // Each setter first lets go of the old content.
    void SetInteger(int32_t value);
    void SetFloat(float value);
    void SetString(const char* text);
    void SetBinary(const void* bytes, int32_t count);
    // An empty table.
    void SetTable();
    // Integer 0; releases a string, bytes or a table with all its entries.
    void Clear() noexcept;
    // A deep copy of name, type, value and owner. Safe when other lies inside
    // this value.
    void Copy(const NSysScriptValue& other);
    // Takes type and value of other, keeping this value's name and owner;
    // other is left integer 0 and must not lie inside this value.
    void TakeValue(NSysScriptValue& other) noexcept;

    // The first entry named name without regard to case; null when there is
    // none or this is not a table.
    NSysScriptValue* FindChild(const char* name) const;
    // The entry at index, null outside the table.
    NSysScriptValue* ChildAt(int32_t index) const;
    // The entries of a table, for walking them in order; null for other types.
    const Table* GetTable() const noexcept { return m_table.get(); }
    // The number of entries; 0 for a value that is not a table.
    int32_t GetCount() const noexcept { return m_table ? m_table->GetCount() : 0; }
    // Makes this a table (dropping other content) and appends an unnamed
    // integer 0 carrying this value's owner.
    NSysScriptValue* AppendChild();
    // Makes this a table and inserts a copy of value with this value's owner:
    // index -1 appends, an index inside the table inserts before that entry,
    // any other index inserts at the front. Safe when value lies inside this.
    NSysScriptValue* InsertChild(const NSysScriptValue& value, int32_t index);
    // Unlinks and destroys entry; false when it is not an entry of this table.
    bool RemoveChild(NSysScriptValue* entry);
    // True when value is this one or lies anywhere inside it.
    bool Contains(const NSysScriptValue* value) const noexcept;

    int32_t GetType() const noexcept { return m_type; }
    // The integer of an integer value, else 0.
    int32_t GetInteger() const noexcept { return m_type == kInteger ? m_integer : 0; }
    // The real of a real value, else 0.
    float GetFloat() const noexcept { return m_type == kReal ? m_real : 0.0f; }
    // A copy of a string value's text; empty for other types.
    NSysString GetString() const { return m_string; }
    // The bytes of a binary value (null when empty) and their count.
    const uint8_t* GetBinary() const noexcept { return m_bytes.empty() ? nullptr : m_bytes.data(); }
    int32_t GetLength() const noexcept { return static_cast<int32_t>(m_bytes.size()); }

    NSysString GetName() const { return m_name; }
    void SetName(const char* name) { m_name = name; }
    bool HasName() const noexcept { return !m_name.IsEmpty(); }

    NSysScript* GetOwner() const noexcept { return m_owner; }
    void SetOwner(NSysScript* owner) noexcept { m_owner = owner; }

private:
    void Swap(NSysScriptValue& other) noexcept;
    // Adds a new entry at the end of the table, made a table first when needed.
    NSysScriptValue* AddEntry(std::unique_ptr<NSysScriptValue> entry);

    NSysString m_name;
    int32_t m_type = kInteger;
    union {
        int32_t m_integer = 0;
        float m_real;
    };
    NSysString m_string;
    std::vector<uint8_t> m_bytes;
    std::unique_ptr<Table> m_table;
    NSysScript* m_owner;
};
