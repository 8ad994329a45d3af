#pragma once

#include <cstdint>
#include <memory>

#include "Sys/NSysClassInfo.h"
#include "Sys/NSysObject.h"
#include "Sys/NSysString.h"

class NSysFileException;

// A file on a host file descriptor with a read buffer, and the file interface
// that every other file class (streams, memory, pack entries) implements.
// Names are in Windows form; the host-path layer resolves them.
class NSysFile : public NSysObject {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NSysFile, NSysObject);

    // Open flags: callers pass them as numbers, so the values are fixed.
    enum Flags : uint32_t {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        modeAccessMask = 0x0003,
        shareExclusive = 0x0010,  // share modes are accepted and have no effect
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeBinary = 0x8000,
    };
    enum Origin : int32_t { begin = 0, current = 1, end = 2 };

    static constexpr int32_t defaultBufferSize = 4096;

    NSysFile();
    // On a caller's descriptor, which this file does not own; unbuffered.
    explicit NSysFile(int32_t descriptor);
    // Opens as Open does and throws the failure.
    NSysFile(const char* name, uint32_t flags);
    ~NSysFile() override;
    NSysFile(const NSysFile&) = delete;
    NSysFile& operator=(const NSysFile&) = delete;

    virtual int32_t GetPosition();
    virtual NSysString GetFileName();
    virtual NSysString GetTitle();
    virtual NSysString GetFilePath();
    [[nodiscard]] virtual bool Open(const char* name, uint32_t flags, NSysFileException* record);
    virtual NSysFile* Duplicate();
    virtual int32_t Seek(int32_t offset, int32_t origin);
    virtual int32_t SetLength(int32_t length);
    virtual int32_t GetLength();
    virtual uint32_t Read(void* buffer, uint32_t count);
    virtual uint32_t Write(const void* buffer, uint32_t count);
    virtual void CloseNoThrow();
    virtual void Flush();
    virtual void Close();

    void SetBufferSize(int32_t size);
    static bool Remove(const char* name);

    int32_t GetDescriptor() const noexcept { return m_descriptor; }

protected:
    // Moves the descriptor to the logical position and empties the buffer, so
    // that whatever comes next acts where the caller believes it is.
    void SyncDescriptor();
    // Closes the descriptor (when open) and forgets name and buffered data.
    void ReleaseDescriptor() noexcept;

    int32_t m_descriptor = -1;
    bool m_ownsDescriptor = false;
    NSysString m_fileName;

private:
    uint32_t ReadBuffered(uint8_t* out, uint32_t count);
    bool Refill();

    std::unique_ptr<uint8_t[]> m_buffer;
    int64_t m_bufferStart = 0;
    int32_t m_bufferSize = 0;
    int32_t m_validBytes = 0;
    int32_t m_readIndex = -1;
};
