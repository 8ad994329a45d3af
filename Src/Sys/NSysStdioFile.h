#pragma once

#include <array>
#include <cstdint>
#include <cstdio>

#include "Sys/NSysFile.h"

// A file on a C stream, for line-wise text: reads lines of any length and
// writes text. Without the binary flag it opens in text mode, where line
// reading also drops the '\r' of a "\r\n" ending.
class NSysStdioFile : public NSysFile {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NSysStdioFile, NSysFile);

    NSysStdioFile() = default;
    ~NSysStdioFile() override;

    // The C mode text for open flags: "r", "w" or "a", "+" for reading and
    // writing, then "b" for binary or "t" for text.
    static std::array<char, 4> ModeText(uint32_t flags) noexcept;

    int32_t GetPosition() override;
    [[nodiscard]] bool Open(const char* name, uint32_t flags, NSysFileException* record) override;
    NSysFile* Duplicate() override;
    int32_t Seek(int32_t offset, int32_t origin) override;
    int32_t SetLength(int32_t length) override;
    uint32_t Read(void* buffer, uint32_t count) override;
    uint32_t Write(const void* buffer, uint32_t count) override;
    void CloseNoThrow() override;
    void Flush() override;
    void Close() override;

    virtual void WriteText(const char* text);
    // The next line without its line feed; false at the end of the stream.
    [[nodiscard]] virtual bool ReadLine(NSysString& line);
    // The next line, line feed kept, as the C library reads it into buffer;
    // null at the end of the stream.
    virtual char* ReadLine(char* buffer, int32_t size);

    FILE* GetStream() const noexcept { return m_stream; }

private:
    // The stream, or throws cause 6 when the file is not open.
    FILE* Stream();
    // Throws cause 1 with the stream's error, clearing its error flag.
    [[noreturn]] void ThrowStreamError();
    // In text mode a line ending "\r\n" becomes "\n"; the new length.
    size_t EndLine(char* line, size_t length) const noexcept;
    void ForgetStream() noexcept;

    FILE* m_stream = nullptr;
    bool m_textMode = false;
};
