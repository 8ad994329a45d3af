/*
 * Holds integers, reals and texts under 16-bit keys in one sorted array and moves them between
 * memory, a binary form and a text form. Lookups rely on the ascending, duplicate-free order,
 * which Set maintains by inserting in place. ReadBinary appends entries directly and therefore
 * checks the order itself, while ReadText goes through the setters and so takes keys in any
 * sequence. Both readers empty the list first; both writers build the whole form in memory and
 * pass it to the file in a single write.
 */
#include "Sys/NSysKeyList.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Plat/PlatCaseFold.h"
#include "Sys/NSysException.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysLexer.h"
#include "Sys/NSysNoThrow.h"
#include "Sys/NSysRealText.h"
#include "Sys/NSysToken.h"

namespace {

// ReadBinary demands this flag when a string entry is present; a form that sets it without having
// strings is still accepted.
constexpr uint16_t kFlagStrings = 2;
// Total (4), flags (2) and count (2). The total field counts itself, so no form that holds entries
// can be smaller.
constexpr uint32_t kFormHeaderSize = 8;
constexpr uint32_t kEntrySize = 8;
// Pieces in which a form is read, so that a hostile total costs no more memory
// than the file really holds.
constexpr size_t kReadPiece = 65536;

// The buffer grows just ahead of each read: a count of 150000 is read as 65536, 65536 and 18928
// bytes. After a short read the vector still has the full size of the failed piece, so its
// contents count only when the answer is true.
bool ReadBytes(NSysFile* file, size_t count, std::vector<uint8_t>& bytes)
{
    bytes.clear();
    while (bytes.size() < count) {
        const size_t done = bytes.size();
        const size_t piece = std::min(kReadPiece, count - done);
        bytes.resize(done + piece);
        if (file->Read(bytes.data() + done, uint32_t(piece)) != piece)
            return false;
    }
    return true;
}

// A short write gives false, because the count that Write answers is compared with the full size.
bool WriteBytes(NSysFile* file, const void* data, size_t size)
{
    return NSysNoThrow([&] { return file->Write(data, uint32_t(size)) == size; });
}

// The texts of string entries, after the entries.
bool ReadTexts(PlatByteReader& reader, NSysArray<NSysKeyListEntry>& entries)
{
    for (NSysKeyListEntry& entry : entries) {
        if (entry.type != NSysKeyListEntry::typeString)
            continue;
        const uint32_t length = reader.U32();
        // The length includes the terminator, so 0 cannot occur in a well-formed text. It is
        // checked against the bytes left before they are taken.
        if (reader.Failed() || length < 1 || length > reader.Remaining())
            return false;
        const auto bytes = reader.Take(length);
        // The last byte is the terminator, whatever it holds.
        const char* text = reinterpret_cast<const char*>(bytes.data());
        // The search for a zero stops before the last byte: with length 4, the bytes a b 0 0 give
        // "ab" and a b c d give "abc".
        entry.text.AssignChars(int32_t(strnlen(text, length - 1)), text);
    }
    return true;
}

// Only a bare identifier counts as a keyword; a quoted "end" is a string token and does not match.
bool IsWord(const NSysToken& token, const char* word)
{
    return token.GetKind() == NSysToken::kIdentifier && PlatCaseFold::Equal(token.GetString(), word);
}

// The longest 64-bit value takes 20 characters with its sign, so to_chars always has room. It
// writes no terminator, hence the append by pointer range.
void AppendNumber(std::string& out, int64_t value)
{
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof(digits), value).ptr);
}

// Quoted, with the characters the lexer would otherwise take differently
// escaped.
void AppendQuoted(std::string& out, const char* text)
{
    out += '"';
    for (const char* p = text; *p; ++p) {
        switch (*p) {
        case '\\':
        case '"':
            out += '\\';
            out += *p;
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        default:
            out += *p;
        }
    }
    out += '"';
}

}  // namespace

NSysKeyListEntry* NSysKeyList::Find(uint16_t key)
{
    // as_const selects the const overload; without it this call would recurse into itself. Casting
    // the const away again is sound because the list is not const here.
    return const_cast<NSysKeyListEntry*>(std::as_const(*this).Find(key));
}

// Halves the range from low up to but excluding high until the key is found or the range is empty.
// With keys 3, 7, 9 a search for 9 looks at index 1, then at index 2. The result points into
// m_entries, so an insertion may leave it at another entry, and changing the key through it would
// break the order.
const NSysKeyListEntry* NSysKeyList::Find(uint16_t key) const
{
    int32_t low = 0;
    int32_t high = m_entries.GetSize();
    while (low < high) {
        const int32_t middle = low + (high - low) / 2;
        const uint16_t found = m_entries[middle].key;
        if (found == key)
            return &m_entries[middle];
        if (key < found)
            high = middle;
        else
            low = middle + 1;
    }
    return nullptr;
}

int32_t NSysKeyList::Set(const NSysKeyListEntry& entry)
{
    // Walks to the first key that is not smaller, which is either the same key or the place to
    // insert. With keys 2, 5, 9, setting 5 replaces index 1 and setting 6 inserts at index 2.
    int32_t index = 0;
    while (index < m_entries.GetSize() && m_entries[index].key < entry.key)
        ++index;
    if (index < m_entries.GetSize() && m_entries[index].key == entry.key)
        m_entries[index] = entry;
    else
        m_entries.InsertAt(index, entry);
    // The caller's entry may carry a leftover text; emptying it in the stored copy keeps the rule
    // that only string entries have one.
    if (entry.type != NSysKeyListEntry::typeString)
        m_entries[index].text.Empty();
    return index;
}

int32_t NSysKeyList::SetInteger(uint16_t key, int32_t value)
{
    NSysKeyListEntry entry;
    entry.key = key;
    entry.type = NSysKeyListEntry::typeInteger;
    entry.integer = value;
    return Set(entry);
}

int32_t NSysKeyList::SetReal(uint16_t key, float value)
{
    NSysKeyListEntry entry;
    entry.key = key;
    entry.type = NSysKeyListEntry::typeReal;
    // The real shares its storage with integer, which is how WriteBinary can write either of them
    // through the integer member.
    entry.real = value;
    return Set(entry);
}

int32_t NSysKeyList::SetString(uint16_t key, const char* text)
{
    NSysKeyListEntry entry;
    entry.key = key;
    entry.type = NSysKeyListEntry::typeString;
    entry.text = text;
    return Set(entry);
}

void NSysKeyList::Clear()
{
    m_entries.RemoveAll();
}

bool NSysKeyList::ReadBinary(NSysFile* file)
{
    Clear();
    try {
        uint8_t totalBytes[4];
        if (file->Read(totalBytes, sizeof(totalBytes)) != sizeof(totalBytes))
            return false;
        const uint32_t total = PlatByteReader(totalBytes, sizeof(totalBytes)).U32();
        // A zero total is the complete form of an empty list, so nothing more is read from the
        // file.
        if (total == 0)
            return true;
        std::vector<uint8_t> form;
        // The total includes the four bytes already read. Testing the minimum first also keeps the
        // subtraction from wrapping to a huge count.
        if (total < kFormHeaderSize || !ReadBytes(file, total - sizeof(totalBytes), form))
            return false;
        PlatByteReader reader(form.data(), form.size());
        const uint16_t flags = reader.U16();
        const uint16_t count = reader.U16();
        // Three entries need 8 + 24 = 32 bytes. The total may be larger because texts can follow;
        // the test for an exact end below catches any surplus. Checking here keeps a false count
        // from reserving capacity.
        bool sound = uint64_t(kFormHeaderSize) + uint64_t(kEntrySize) * count <= total;
        bool hasStrings = false;
        m_entries.SetCapacity(sound ? count : 0);
        for (uint32_t i = 0; sound && i < count; ++i) {
            NSysKeyListEntry entry;
            entry.key = reader.U16();
            entry.type = reader.U8();
            reader.U8();                   // pad
            entry.integer = reader.I32();  // the bits of a real, meaningless for a text
            // The comparison is strict, so a repeated key is refused as well as a falling one;
            // Find depends on both. The offending entry is still added, but the loop then stops
            // and the final Clear drops it.
            sound = entry.type <= NSysKeyListEntry::typeString &&
                    (m_entries.IsEmpty() || entry.key > m_entries[m_entries.GetSize() - 1].key);
            hasStrings |= entry.type == NSysKeyListEntry::typeString;
            m_entries.Add(std::move(entry));
        }
        // All entries precede the texts, so these can be read only once the entry loop has
        // finished.
        if (sound && hasStrings)
            sound = (flags & kFlagStrings) && ReadTexts(reader, m_entries);
        // The form must end exactly at its total.
        if (sound && !reader.Failed() && reader.Remaining() == 0)
            return true;
    } catch (NSysException* e) {
        // An error thrown while reading ends like a malformed form: control falls through to the
        // Clear below and the answer is false.
        e->Delete();
    }
    Clear();
    return false;
}

bool NSysKeyList::WriteBinary(NSysFile* file) const
{
    // Keys are unique 16-bit values, but the count field holds only 65535 of them.
    if (m_entries.GetSize() > std::numeric_limits<uint16_t>::max())
        return false;
    PlatByteWriter writer;
    writer.U32(0);  // the total, patched below
    // An empty list skips this block and is written as just the four zero bytes of its total.
    if (!m_entries.IsEmpty()) {
        uint16_t flags = 0;
        // The flags stand before the entries, so a pass over the types has to come first.
        for (const NSysKeyListEntry& entry : m_entries) {
            if (entry.type == NSysKeyListEntry::typeString)
                flags = kFlagStrings;
        }
        writer.U16(flags);
        writer.U16(uint16_t(m_entries.GetSize()));
        for (const NSysKeyListEntry& entry : m_entries) {
            writer.U16(entry.key);
            writer.U8(entry.type);
            writer.U8(0);
            // A string entry has no meaningful number, so 0 stands in its place; its text goes
            // into the separate pass that follows.
            writer.I32(entry.type == NSysKeyListEntry::typeString ? 0 : entry.integer);
        }
        for (const NSysKeyListEntry& entry : m_entries) {
            if (entry.type != NSysKeyListEntry::typeString)
                continue;
            // "ab" is written as length 3 followed by a, b and the terminator.
            writer.U32(uint32_t(entry.text.GetLength() + 1));
            writer.Bytes(static_cast<const char*>(entry.text), size_t(entry.text.GetLength()) + 1);
        }
        if (writer.Size() > std::numeric_limits<uint32_t>::max())
            return false;
        // Two integer entries give a total of 8 + 16 = 24, the same sum that ReadBinary checks.
        writer.PatchU32(0, uint32_t(writer.Size()));
    }
    return WriteBytes(file, writer.Bytes().data(), writer.Size());
}

bool NSysKeyList::ReadText(NSysLexer& lexer, const NameToKeyMap* names)
{
    Clear();
    NSysToken token;
    lexer.NextToken(token);
    if (!IsWord(token, "keylist"))
        return false;
    // A type word that names no type keeps the previous entry's type; before
    // the first type, values are read and dropped.
    int32_t type = -1;
    for (;;) {
        if (lexer.NextToken(token) == NSysToken::kEnd)
            return false;
        if (IsWord(token, "end"))
            return true;
        // Tokens between entries that are neither "Key" nor "End" are passed over, not refused.
        if (!IsWord(token, "key"))
            continue;

        uint16_t key = 0;
        const int32_t keyKind = lexer.NextToken(token);
        if (keyKind == NSysToken::kInteger) {
            const int32_t value = token.GetInteger();
            if (value < 0 || value > std::numeric_limits<uint16_t>::max())
                return false;
            // A name can be used only when a map is given and holds it; Lookup then fills key.
            key = uint16_t(value);
        } else if (keyKind != NSysToken::kIdentifier || !names || !names->Lookup(token.GetString(), key)) {
            return false;
        }

        const int32_t typeKind = lexer.NextToken(token);
        if (typeKind == NSysToken::kEnd)
            return false;
        // A number outside 0-2 is refused, unlike an unknown word: "Key 1 Integer 5 Key 2 foo 6"
        // stores 6 as an integer under key 2.
        if (typeKind == NSysToken::kInteger) {
            type = token.GetInteger();
            if (type < NSysKeyListEntry::typeInteger || type > NSysKeyListEntry::typeString)
                return false;
        } else if (IsWord(token, "integer")) {
            type = NSysKeyListEntry::typeInteger;
        } else if (IsWord(token, "real")) {
            type = NSysKeyListEntry::typeReal;
        } else if (IsWord(token, "string")) {
            type = NSysKeyListEntry::typeString;
        }

        const int32_t valueKind = lexer.NextToken(token);
        if (valueKind == NSysToken::kEnd)
            return false;
        // The kind of the token must match the type exactly. A real therefore needs a decimal
        // point: 3 is an integer token and is refused, 3.0 is accepted. When a key occurs twice,
        // the later value replaces the earlier one.
        switch (type) {
        case NSysKeyListEntry::typeInteger:
            if (valueKind != NSysToken::kInteger)
                return false;
            SetInteger(key, token.GetInteger());
            break;
        case NSysKeyListEntry::typeReal:
            if (valueKind != NSysToken::kReal)
                return false;
            SetReal(key, token.GetReal());
            break;
        case NSysKeyListEntry::typeString:
            if (valueKind != NSysToken::kString)
                return false;
            SetString(key, token.GetString());
            break;
        default:
            break;
        }
    }
}

bool NSysKeyList::WriteText(NSysFile* file, int32_t indentation, const KeyToNameMap* names) const
{
    // A negative indentation becomes 0 and 200 becomes 79; the same blanks precede each line.
    const std::string indent(size_t(std::clamp(indentation, 0, kMaxIndentation)), ' ');
    std::string out = indent + "KeyList\n";
    for (const NSysKeyListEntry& entry : m_entries) {
        out += indent;
        out += "  Key ";
        NSysString name;
        // A key without a name falls back to its number, which ReadText accepts with or without a
        // map.
        if (names && names->Lookup(entry.key, name))
            out += name;
        else
            AppendNumber(out, entry.key);
        out += ' ';
        switch (entry.type) {
        case NSysKeyListEntry::typeInteger:
            out += "Integer ";
            AppendNumber(out, entry.integer);
            break;
        case NSysKeyListEntry::typeReal:
            out += "Real ";
            NSysRealText::Append(out, entry.real);
            break;
        default:
            out += "String ";
            AppendQuoted(out, entry.text);
            break;
        }
        out += '\n';
    }
    out += indent;
    out += "End\n";
    return WriteBytes(file, out.data(), out.size());
}
