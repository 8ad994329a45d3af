/*
 * Holds one named value of a changeable type; a table owns its entries, so clearing or destroying
 * it destroys all below it. The setters secure their input first, then Clear the old content and
 * set the new type. Moving, Copy and TakeValue all rest on Swap and differ in whether the name and
 * owner travel with the content.
 */
#include "Sys/NSysScriptValue.h"

#include <utility>

#include "Plat/PlatCaseFold.h"

NSysScriptValue::~NSysScriptValue() = default;

// The owner is set before the swap, so the emptied value keeps the same owner.
NSysScriptValue::NSysScriptValue(NSysScriptValue&& other) noexcept : m_owner(other.m_owner)
{
    Swap(other);
}

NSysScriptValue& NSysScriptValue::operator=(NSysScriptValue&& other) noexcept
{
    if (this != &other) {
        // Taken aside first, so other may be an entry of this value: the old content dies with
        // taken, after the swap.
        NSysScriptValue taken(std::move(other));
        Swap(taken);
    }
    return *this;
}

void NSysScriptValue::Swap(NSysScriptValue& other) noexcept
{
    std::swap(m_name, other.m_name);
    std::swap(m_type, other.m_type);
    std::swap(m_integer, other.m_integer);
    std::swap(m_string, other.m_string);
    std::swap(m_bytes, other.m_bytes);
    std::swap(m_table, other.m_table);
    std::swap(m_owner, other.m_owner);
}

// Back to integer 0, keeping name and owner. Pointers to entries below this value are dead
// afterwards.
void NSysScriptValue::Clear() noexcept
{
    m_type = kInteger;
    m_integer = 0;
    m_string.Release();
    // Swapping with an empty vector frees the memory, which clear() would not do.
    std::vector<uint8_t>().swap(m_bytes);
    m_table.reset();
}

void NSysScriptValue::SetInteger(int32_t value)
{
    Clear();
    m_integer = value;
}

void NSysScriptValue::SetFloat(float value)
{
    Clear();
    m_type = kReal;
    m_real = value;
}

void NSysScriptValue::SetString(const char* text)
{
    // The text may be this value's own.
    NSysString copy(text);
    Clear();
    m_type = kString;
    m_string = copy;
}

void NSysScriptValue::SetBinary(const void* bytes, int32_t count)
{
    const auto* first = static_cast<const uint8_t*>(bytes);
    // Copied before Clear, as the bytes may be this value's own. Null or a count of 0 or less
    // gives an empty binary value.
    std::vector<uint8_t> copy;
    if (first && count > 0)
        copy.assign(first, first + count);
    Clear();
    m_type = kBinary;
    m_bytes = std::move(copy);
}

void NSysScriptValue::SetTable()
{
    // Allocated before Clear, so a failed allocation leaves the old value in place.
    auto table = std::make_unique<Table>();
    Clear();
    m_type = kTable;
    m_table = std::move(table);
}

// A deep copy that also takes over the name and owner of other.
void NSysScriptValue::Copy(const NSysScriptValue& other)
{
    if (&other == this)
        return;
    // Built aside first: other may be an entry of this value.
    NSysScriptValue copy(other.m_owner);
    copy.m_name = other.m_name;
    copy.m_type = other.m_type;
    copy.m_integer = other.m_integer;
    copy.m_string = other.m_string;
    copy.m_bytes = other.m_bytes;
    if (other.m_table) {
        copy.m_table = std::make_unique<Table>();
        for (auto pos = other.m_table->GetHeadPosition(); pos;) {
            auto entry = std::make_unique<NSysScriptValue>();
            entry->Copy(*other.m_table->GetNext(pos));
            copy.m_table->AddTail(std::move(entry));
        }
    }
    Swap(copy);
}

void NSysScriptValue::TakeValue(NSysScriptValue& other) noexcept
{
    // Swaps everything, then swaps name and owner back, so only the content changes hands. The old
    // content ends up in other and is cleared there.
    Swap(other);
    std::swap(m_name, other.m_name);
    std::swap(m_owner, other.m_owner);
    other.Clear();
}

// Searches direct entries in order and returns the first match; null when this is not a table.
NSysScriptValue* NSysScriptValue::FindChild(const char* name) const
{
    if (!m_table)
        return nullptr;
    for (auto pos = m_table->GetHeadPosition(); pos;) {
        NSysScriptValue* entry = m_table->GetNext(pos).get();
        if (PlatCaseFold::Equal(entry->m_name, name))
            return entry;
    }
    return nullptr;
}

NSysScriptValue* NSysScriptValue::ChildAt(int32_t index) const
{
    if (index < 0 || index >= GetCount())
        return nullptr;
    auto pos = m_table->GetHeadPosition();
    for (int32_t i = 0; i < index; ++i)
        m_table->GetNext(pos);
    return m_table->GetAt(pos).get();
}

NSysScriptValue* NSysScriptValue::AddEntry(std::unique_ptr<NSysScriptValue> entry)
{
    // A value of another type loses its content here and becomes a table.
    if (m_type != kTable)
        SetTable();
    entry->m_owner = m_owner;
    NSysScriptValue* added = entry.get();
    m_table->AddTail(std::move(entry));
    return added;
}

NSysScriptValue* NSysScriptValue::AppendChild()
{
    return AddEntry(std::make_unique<NSysScriptValue>());
}

NSysScriptValue* NSysScriptValue::InsertChild(const NSysScriptValue& value, int32_t index)
{
    // Copied before this value changes: value may lie inside it.
    auto entry = std::make_unique<NSysScriptValue>();
    entry->Copy(value);
    const int32_t count = GetCount();
    const int32_t before = index == -1 ? count : (index >= 0 && index < count ? index : 0);
    NSysScriptValue* added = AddEntry(std::move(entry));
    // The entries from the insertion point on move behind the new one.
    auto pos = m_table->GetHeadPosition();
    for (int32_t i = 0; i < before; ++i)
        m_table->GetNext(pos);
    // The new entry sits at the tail, and those due behind it are moved past it one by one.
    // Inserting N at 1 into A, B, C goes from A B C N over A C N B to A N B C.
    for (int32_t moves = count - before; moves > 0; --moves) {
        auto current = pos;
        // Moved out before its node is removed, so the entry survives and pointers to it stay
        // valid.
        std::unique_ptr<NSysScriptValue> moved = std::move(m_table->GetNext(pos));
        m_table->RemoveAt(current);
        m_table->AddTail(std::move(moved));
    }
    return added;
}

// Compares addresses, not names, and looks at direct entries only. The removed entry is deleted.
bool NSysScriptValue::RemoveChild(NSysScriptValue* entry)
{
    if (!m_table)
        return false;
    for (auto pos = m_table->GetHeadPosition(); pos;) {
        auto current = pos;
        if (m_table->GetNext(pos).get() == entry) {
            m_table->RemoveAt(current);
            return true;
        }
    }
    return false;
}

// Searches the whole tree below by address, and a value counts as containing itself.
bool NSysScriptValue::Contains(const NSysScriptValue* value) const noexcept
{
    if (value == this)
        return true;
    if (!m_table)
        return false;
    for (auto pos = m_table->GetHeadPosition(); pos;) {
        if (m_table->GetNext(pos)->Contains(value))
            return true;
    }
    return false;
}
