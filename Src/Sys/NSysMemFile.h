#pragma once

#include <cstdint>

#include "Sys/NSysFile.h"

// A file in memory: a buffer of its own that grows in whole grow steps, or a
// caller's buffer laid under it by Attach. Bytes between the old end and a
// write or length beyond it read as zero.
class NSysMemFile : public NSysFile {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NSysMemFile, NSysFile);

    static constexpr uint32_t defaultGrowStep = 1024;

    explicit NSysMemFile(uint32_t growStep = defaultGrowStep) noexcept : m_growStep(growStep) {}
    ~NSysMemFile() override;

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

    // The C heap, so that a caller's attached buffer that may grow can be
    // reallocated, and a detached one freed by the caller.
    virtual uint8_t* Alloc(uint32_t size);
    virtual uint8_t* Realloc(uint8_t* buffer, uint32_t size);
    virtual void Free(uint8_t* buffer);
    // Makes the buffer hold at least size bytes; throws cause 13 when it
    // cannot (grow step 0, no memory), changing nothing.
    virtual void Grow(uint32_t size);

    // Lays a caller's buffer under the file without owning it. Grow step 0:
    // a fixed file of the buffer's data; otherwise an empty file that writes
    // into the buffer and grows from it (then it must come from the C heap).
    void Attach(uint8_t* buffer, uint32_t size, uint32_t growStep);
    // Hands the buffer to the caller and forgets it.
    uint8_t* Detach() noexcept;

    uint32_t GetBufferSize() const noexcept { return m_bufferSize; }
    uint32_t GetFileSize() const noexcept { return m_fileSize; }
    const uint8_t* GetData() const noexcept { return m_buffer; }

private:
    // Zeroes the bytes from the file's end up to offset, where a write or a
    // new length leaves a gap.
    void ZeroGap(uint32_t offset) noexcept;

    uint32_t m_growStep;
    uint32_t m_position = 0;
    uint32_t m_bufferSize = 0;
    uint32_t m_fileSize = 0;
    uint8_t* m_buffer = nullptr;
    bool m_ownsBuffer = true;
};
