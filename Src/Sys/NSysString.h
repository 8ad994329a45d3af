#pragma once

#include <cstdarg>
#include <cstdint>

#include "Sys/NSysStringPools.h"

// The engine's text: one pointer to NUL-terminated Windows-1252 bytes behind
// an NSysStringData header. Copies share the buffer through its reference
// count and copy it only when one side writes; every empty string shares one
// static buffer. Indices and counts are bytes.
class NSysString {
public:
    NSysString() noexcept : m_chars(EmptyChars()) {}
    // Null and pointer values below 65536 (resource numbers) give the empty string.
    NSysString(const char* text);
    NSysString(const NSysString& other) noexcept : m_chars(other.m_chars)
    {
        if (!IsEmptyBuffer())
            GetData()->references.fetch_add(1, std::memory_order_relaxed);
    }
    NSysString(NSysString&& other) noexcept : m_chars(other.m_chars) { other.m_chars = EmptyChars(); }
    ~NSysString()
    {
        if (!IsEmptyBuffer())
            ReleaseData(GetData());
    }

    NSysString& operator=(const NSysString& other);
    NSysString& operator=(NSysString&& other) noexcept;
    NSysString& operator=(const char* text);

    operator const char*() const noexcept { return m_chars; }
    int32_t GetLength() const noexcept { return GetData()->length; }
    bool IsEmpty() const noexcept { return GetData()->length == 0; }

    // Lets go of the buffer; the string becomes the shared empty one.
    void Release() noexcept;
    // Makes a non-empty string empty.
    void Empty() noexcept;

    // Copies a shared buffer, so that this string may write its own.
    void MakeUnique();
    // Ensures a private buffer of at least n characters; the contents are not kept.
    void PrepareOverwrite(int32_t n);
    // Private characters with room for at least minimum characters, the text kept.
    char* GetBuffer(int32_t minimum);
    // Ends writing into GetBuffer's characters: -1 takes the length up to the first NUL.
    void ReleaseBuffer(int32_t newLength = -1);
    // GetBuffer(n), with the length set to n.
    char* GetBufferOfLength(int32_t n);
    // Changes one character inside [0, GetLength()); other indices are ignored.
    void SetAt(int32_t index, char c);

    void AssignChars(int32_t count, const char* chars);
    void AppendChars(int32_t count, const char* chars);
    NSysString& operator+=(const char* text);
    // Inline for the common case of a private buffer with room; AppendChars
    // does the rest.
    NSysString& operator+=(char c)
    {
        NSysStringData* data = GetData();
        int32_t length = data->length;
        if (length < data->capacity && data->references.load(std::memory_order_acquire) == 1) {
            m_chars[length] = c;
            m_chars[length + 1] = 0;
            data->length = length + 1;
        } else {
            AppendChars(1, &c);
        }
        return *this;
    }
    NSysString& operator+=(const NSysString& other);

    friend NSysString operator+(const NSysString& a, const NSysString& b);
    friend NSysString operator+(const NSysString& a, const char* b);
    friend NSysString operator+(const char* a, const NSysString& b);

    NSysString Left(int32_t n) const;
    NSysString Right(int32_t n) const;
    // Makes destination count + extra characters long, the first count taken
    // from start; the extra ones are zero for the caller to fill.
    void CopyRange(NSysString& destination, int32_t count, int32_t start, int32_t extra) const;

    int32_t Find(char c, int32_t start = 0) const noexcept;
    int32_t ReverseFind(char c) const noexcept;
    int32_t Find(const char* text, int32_t start = 0) const noexcept;

    // ASCII letters only; other bytes stay as they are.
    void MakeUpper();
    void MakeLower();

    // printf formatting into a buffer measured first; an encoding error gives "".
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatList(const char* format, va_list args) __attribute__((format(printf, 2, 0)));

private:
    static char* EmptyChars() noexcept { return &g_nsysStringEmpty.terminator; }
    bool IsEmptyBuffer() const noexcept { return m_chars == EmptyChars(); }
    NSysStringData* GetData() const noexcept { return NSysStringData::FromChars(m_chars); }
    // Drops one reference; the last one frees the buffer. Inline, as every
    // destruction of a copy comes here.
    static void ReleaseData(NSysStringData* data) noexcept
    {
        if (data->references.fetch_sub(1, std::memory_order_acq_rel) <= 1)
            NSysStringPools::Free(data);
    }
    // Points this string at a new buffer, releasing the old one afterwards.
    void Replace(NSysStringData* data) noexcept;
    // Sets the length of a private buffer and stores its terminator.
    void SetLength(int32_t n) noexcept;
    // A string of both parts, or the empty string when both are empty.
    static NSysString Concat(int32_t countA, const char* a, int32_t countB, const char* b);

    char* m_chars;
};

// Equal when the bytes are equal (case matters).
bool operator==(const NSysString& a, const NSysString& b) noexcept;
bool operator==(const NSysString& a, const char* b) noexcept;

// h = h * 33 + c over the bytes taken as signed 8-bit values, in unsigned 32
// bits; map buckets are this modulo the bucket count. Null hashes as "".
uint32_t NSysHashString(const char* text) noexcept;
uint32_t NSysHashStringValue(const NSysString& text) noexcept;
