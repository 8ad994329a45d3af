#include "Sys/NSysString.h"

#include <cassert>
#include <cstdio>
#include <cstring>
#include <new>

#include "Plat/PlatCaseFold.h"

namespace {

// Null and resource numbers (pointer values below 65536, never valid
// addresses) stand for no text.
bool IsText(const char* text) noexcept
{
    return reinterpret_cast<uintptr_t>(text) >= 65536;
}

// A C string argument, where no text counts as empty.
struct Text {
    const char* chars;
    int32_t length;

    explicit Text(const char* text) noexcept : chars(IsText(text) ? text : ""), length(Length(chars)) {}

    static int32_t Length(const char* text) noexcept
    {
        size_t n = strlen(text);
        assert(n <= INT32_MAX);
        return static_cast<int32_t>(n);
    }
};

// A negative count is a caller's error: it asserts, and counts as 0 in release.
int32_t CheckedCount(int32_t n) noexcept
{
    assert(n >= 0);
    return n < 0 ? 0 : n;
}

// The length of two parts together; beyond the int32 lengths no buffer can be made.
int32_t SumLength(int32_t a, int32_t b)
{
    if (static_cast<int64_t>(a) + b > INT32_MAX)
        throw std::bad_alloc();
    return a + b;
}

// A new buffer holding count characters (the empty buffer for none).
NSysStringData* NewData(int32_t count, const char* chars)
{
    if (count == 0)
        return &g_nsysStringEmpty.data;
    NSysStringData* data = NSysStringPools::Alloc(count);
    memcpy(data->Chars(), chars, static_cast<size_t>(count));
    return data;
}

}  // namespace

constinit NSysStringEmptyBuffer g_nsysStringEmpty = {{-1, 0, 0}, 0};

NSysString::NSysString(const char* text)
{
    Text t(text);
    m_chars = NewData(t.length, t.chars)->Chars();
}

void NSysString::Replace(NSysStringData* data) noexcept
{
    NSysStringData* old = GetData();
    bool oldIsEmpty = IsEmptyBuffer();
    m_chars = data->Chars();
    if (!oldIsEmpty)
        ReleaseData(old);
}

void NSysString::SetLength(int32_t n) noexcept
{
    // Only length 0 can reach the empty buffer, and that one is never written.
    if (IsEmptyBuffer())
        return;
    NSysStringData* data = GetData();
    data->length = n;
    m_chars[n] = 0;
}

NSysString& NSysString::operator=(const NSysString& other)
{
    if (m_chars == other.m_chars)
        return *this;
    // The empty buffer is never shared: an empty source clears this one in place.
    if (other.IsEmptyBuffer()) {
        AssignChars(0, m_chars);
        return *this;
    }
    other.GetData()->references.fetch_add(1, std::memory_order_relaxed);
    Replace(other.GetData());
    return *this;
}

NSysString& NSysString::operator=(NSysString&& other) noexcept
{
    if (this != &other) {
        Replace(other.GetData());
        other.m_chars = EmptyChars();
    }
    return *this;
}

NSysString& NSysString::operator=(const char* text)
{
    Text t(text);
    AssignChars(t.length, t.chars);
    return *this;
}

void NSysString::Release() noexcept
{
    Replace(&g_nsysStringEmpty.data);
}

void NSysString::Empty() noexcept
{
    if (!IsEmpty())
        Release();
}

void NSysString::MakeUnique()
{
    NSysStringData* data = GetData();
    if (data->references.load(std::memory_order_acquire) >= 2)
        Replace(NewData(data->length, m_chars));
}

void NSysString::PrepareOverwrite(int32_t n)
{
    n = CheckedCount(n);
    NSysStringData* data = GetData();
    if (data->references.load(std::memory_order_acquire) > 1 || data->capacity < n)
        Replace(n == 0 ? &g_nsysStringEmpty.data : NSysStringPools::Alloc(n));
}

char* NSysString::GetBuffer(int32_t minimum)
{
    minimum = CheckedCount(minimum);
    NSysStringData* data = GetData();
    if (data->references.load(std::memory_order_acquire) <= 1 && data->capacity >= minimum)
        return m_chars;
    int32_t length = data->length;
    int32_t size = minimum > length ? minimum : length;
    if (size == 0) {
        // A shared buffer of length 0 asked for no room: the empty buffer serves.
        Release();
        return m_chars;
    }
    NSysStringData* fresh = NSysStringPools::Alloc(size);
    memcpy(fresh->Chars(), m_chars, static_cast<size_t>(length) + 1);
    fresh->length = length;
    Replace(fresh);
    return m_chars;
}

void NSysString::ReleaseBuffer(int32_t newLength)
{
    MakeUnique();
    int32_t capacity = GetData()->capacity;
    if (newLength == -1) {
        newLength = static_cast<int32_t>(strnlen(m_chars, static_cast<size_t>(capacity)));
    } else {
        // A length outside the buffer would put the terminator outside it too.
        assert(newLength >= 0 && newLength <= capacity);
        newLength = newLength < 0 ? 0 : (newLength > capacity ? capacity : newLength);
    }
    SetLength(newLength);
}

char* NSysString::GetBufferOfLength(int32_t n)
{
    GetBuffer(n);
    SetLength(CheckedCount(n));
    return m_chars;
}

void NSysString::SetAt(int32_t index, char c)
{
    assert(index >= 0 && index < GetLength());
    if (index < 0 || index >= GetLength())
        return;
    MakeUnique();
    m_chars[index] = c;
}

void NSysString::AssignChars(int32_t count, const char* chars)
{
    count = CheckedCount(count);
    NSysStringData* data = GetData();
    if (data->references.load(std::memory_order_acquire) > 1 || data->capacity < count) {
        // The new buffer is filled before the old one goes, so chars may point into it.
        Replace(NewData(count, chars));
        return;
    }
    memmove(m_chars, chars, static_cast<size_t>(count));
    SetLength(count);
}

void NSysString::AppendChars(int32_t count, const char* chars)
{
    count = CheckedCount(count);
    if (count == 0)
        return;
    NSysStringData* data = GetData();
    int32_t length = data->length;
    int32_t total = SumLength(length, count);
    if (data->references.load(std::memory_order_acquire) <= 1 && data->capacity >= total) {
        memmove(m_chars + length, chars, static_cast<size_t>(count));
        SetLength(total);
        return;
    }
    // Both parts are copied before the old buffer is released: chars may lie in it.
    NSysStringData* fresh = NSysStringPools::Alloc(total);
    memcpy(fresh->Chars(), m_chars, static_cast<size_t>(length));
    memcpy(fresh->Chars() + length, chars, static_cast<size_t>(count));
    Replace(fresh);
}

NSysString& NSysString::operator+=(const char* text)
{
    Text t(text);
    AppendChars(t.length, t.chars);
    return *this;
}

NSysString& NSysString::operator+=(const NSysString& other)
{
    AppendChars(other.GetLength(), other.m_chars);
    return *this;
}

NSysString NSysString::Concat(int32_t countA, const char* a, int32_t countB, const char* b)
{
    NSysString result;
    int32_t total = SumLength(countA, countB);
    if (total == 0)
        return result;
    NSysStringData* data = NSysStringPools::Alloc(total);
    memcpy(data->Chars(), a, static_cast<size_t>(countA));
    memcpy(data->Chars() + countA, b, static_cast<size_t>(countB));
    result.m_chars = data->Chars();
    return result;
}

NSysString operator+(const NSysString& a, const NSysString& b)
{
    return NSysString::Concat(a.GetLength(), a.m_chars, b.GetLength(), b.m_chars);
}

NSysString operator+(const NSysString& a, const char* b)
{
    Text t(b);
    return NSysString::Concat(a.GetLength(), a.m_chars, t.length, t.chars);
}

NSysString operator+(const char* a, const NSysString& b)
{
    Text t(a);
    return NSysString::Concat(t.length, t.chars, b.GetLength(), b.m_chars);
}

NSysString NSysString::Left(int32_t n) const
{
    if (n < 0)
        n = 0;
    if (n >= GetLength())
        return *this;
    NSysString result;
    CopyRange(result, n, 0, 0);
    return result;
}

NSysString NSysString::Right(int32_t n) const
{
    if (n < 0)
        n = 0;
    int32_t length = GetLength();
    if (n >= length)
        return *this;
    NSysString result;
    CopyRange(result, n, length - n, 0);
    return result;
}

void NSysString::CopyRange(NSysString& destination, int32_t count, int32_t start, int32_t extra) const
{
    count = CheckedCount(count);
    start = CheckedCount(start);
    extra = CheckedCount(extra);
    // The range must lie inside this string; in release it is cut to fit.
    int32_t length = GetLength();
    assert(start <= length && count <= length - start);
    if (start > length)
        start = length;
    if (count > length - start)
        count = length - start;
    int32_t total = SumLength(count, extra);
    if (total == 0) {
        destination.Release();
        return;
    }
    NSysStringData* data = NSysStringPools::Alloc(total);
    memcpy(data->Chars(), m_chars + start, static_cast<size_t>(count));
    memset(data->Chars() + count, 0, static_cast<size_t>(extra));
    destination.Replace(data);
}

int32_t NSysString::Find(char c, int32_t start) const noexcept
{
    int32_t length = GetLength();
    if (start < 0 || start >= length)
        return -1;
    const void* hit = memchr(m_chars + start, c, static_cast<size_t>(length - start));
    return hit ? static_cast<int32_t>(static_cast<const char*>(hit) - m_chars) : -1;
}

int32_t NSysString::ReverseFind(char c) const noexcept
{
    const void* hit = memrchr(m_chars, c, static_cast<size_t>(GetLength()));
    return hit ? static_cast<int32_t>(static_cast<const char*>(hit) - m_chars) : -1;
}

int32_t NSysString::Find(const char* text, int32_t start) const noexcept
{
    int32_t length = GetLength();
    if (start < 0 || start > length)
        return -1;
    Text t(text);
    const void* hit =
        memmem(m_chars + start, static_cast<size_t>(length - start), t.chars, static_cast<size_t>(t.length));
    return hit ? static_cast<int32_t>(static_cast<const char*>(hit) - m_chars) : -1;
}

void NSysString::MakeUpper()
{
    MakeUnique();
    for (int32_t i = 0, n = GetLength(); i < n; ++i)
        m_chars[i] = PlatCaseFold::ToUpper(m_chars[i]);
}

void NSysString::MakeLower()
{
    MakeUnique();
    for (int32_t i = 0, n = GetLength(); i < n; ++i)
        m_chars[i] = PlatCaseFold::ToLower(m_chars[i]);
}

void NSysString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatList(format, args);
    va_end(args);
}

void NSysString::FormatList(const char* format, va_list args)
{
    // Measured first, then formatted into a new buffer: the result has exactly
    // the room it needs, and an argument taken from this string stays readable.
    va_list measure;
    va_copy(measure, args);
    int n = vsnprintf(nullptr, 0, format, measure);
    va_end(measure);
    if (n <= 0) {
        Release();
        return;
    }
    NSysStringData* data = NSysStringPools::Alloc(n);
    vsnprintf(data->Chars(), static_cast<size_t>(n) + 1, format, args);
    Replace(data);
}

bool operator==(const NSysString& a, const NSysString& b) noexcept
{
    int32_t length = a.GetLength();
    return length == b.GetLength() &&
           memcmp(static_cast<const char*>(a), static_cast<const char*>(b), static_cast<size_t>(length)) == 0;
}

bool operator==(const NSysString& a, const char* b) noexcept
{
    Text t(b);
    return a.GetLength() == t.length &&
           memcmp(static_cast<const char*>(a), t.chars, static_cast<size_t>(t.length)) == 0;
}

uint32_t NSysHashString(const char* text) noexcept
{
    uint32_t h = 0;
    if (!IsText(text))
        return h;
    // Four bytes per step with the powers of 33 folded in: the same value as
    // the byte-serial h = h * 33 + c, without one long chain of dependent steps.
    const size_t length = std::strlen(text);
    const auto c = [text](size_t i) { return static_cast<uint32_t>(static_cast<int8_t>(text[i])); };
    size_t i = 0;
    for (; i + 4 <= length; i += 4)
        h = h * 1185921u + c(i) * 35937u + c(i + 1) * 1089u + c(i + 2) * 33u + c(i + 3);
    for (; i < length; ++i)
        h = h * 33 + c(i);
    return h;
}

uint32_t NSysHashStringValue(const NSysString& text) noexcept
{
    return NSysHashString(text);
}
