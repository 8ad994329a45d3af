/*
 * Carries out file operations through a C stream. Open stores the stream with its descriptor and
 * text mode, and the reading, writing and seeking methods fetch it through Stream(), which throws
 * while no file is open. C library failures there become exceptions carrying errno and the file
 * name. Closing either way ends in ForgetStream, so the object can be opened again.
 */
#include "Sys/NSysStdioFile.h"

#include <cerrno>
#include <cstring>
#include <limits>

#include "Plat/PlatHostFile.h"
#include "Sys/NSysFileException.h"

namespace {

// Lines are read in pieces of this many characters.
constexpr int32_t linePiece = 128;

}  // namespace

// Errors from the last buffered writes are lost here, since CloseNoThrow ignores them; a caller
// who must know calls Close first.
NSysStdioFile::~NSysStdioFile()
{
    CloseNoThrow();
}

std::array<char, 4> NSysStdioFile::ModeText(uint32_t flags) noexcept
{
    std::array<char, 4> mode{};
    size_t n = 0;
    bool update = false;
    // Create alone gives "w+t", create with write "wt", and write without create "at", which
    // appends. At most three characters are set, so the zero filling ends the text.
    if (flags & modeCreate) {
        mode[n++] = (flags & modeNoTruncate) ? 'a' : 'w';
        update = !(flags & modeWrite);
    } else if (flags & modeWrite) {
        mode[n++] = 'a';
    } else {
        mode[n++] = 'r';
        update = (flags & modeReadWrite) != 0;
    }
    if (update)
        mode[n++] = '+';
    mode[n] = (flags & typeBinary) ? 'b' : 't';
    return mode;
}

int32_t NSysStdioFile::GetPosition()
{
    const long position = std::ftell(Stream());
    if (position < 0)
        NSysFileException::Throw(NSysFileException::invalidFile, errno, m_fileName);
    // A position past 2147483647 comes back as -1 without a throw, so Seek may return -1 after it
    // has moved.
    return position > std::numeric_limits<int32_t>::max() ? -1 : int32_t(position);
}

bool NSysStdioFile::Open(const char* name, uint32_t flags, NSysFileException* record)
{
    // A second open lets go of the first stream.
    CloseNoThrow();
    const PlatResult<FILE*> opened = PlatHostFile::OpenStream(name != nullptr ? name : "", ModeText(flags).data());
    if (!opened.Ok()) {
        if (record != nullptr) {
            record->m_cause = NSysFileException::CauseFromErrno(opened.error);
            record->m_osError = opened.error;
        }
        return false;
    }
    m_stream = opened.value;
    m_descriptor = fileno(m_stream);
    m_ownsDescriptor = true;
    m_textMode = !(flags & typeBinary);
    m_fileName = name;
    return true;
}

NSysFile* NSysStdioFile::Duplicate()
{
    return nullptr;
}

int32_t NSysStdioFile::Seek(int32_t offset, int32_t origin)
{
    if (std::fseek(Stream(), offset, origin) != 0)
        NSysFileException::Throw(NSysFileException::badSeek, errno, m_fileName);
    return GetPosition();
}

int32_t NSysStdioFile::SetLength(int32_t length)
{
    // Written data still in the stream must reach the file before it is cut.
    if (std::fflush(Stream()) != 0)
        ThrowStreamError();
    return NSysFile::SetLength(length);
}

uint32_t NSysStdioFile::Read(void* buffer, uint32_t count)
{
    if (count == 0)
        return 0;
    FILE* stream = Stream();
    const size_t read = std::fread(buffer, 1, count, stream);
    // A short count at the end of the file is no error: asking for 100 with 30 left returns 30,
    // then 0. A read that fails part way throws, though buffer may already hold some bytes.
    if ((read == 0 && !std::feof(stream)) || std::ferror(stream))
        ThrowStreamError();
    return uint32_t(read);
}

uint32_t NSysStdioFile::Write(const void* buffer, uint32_t count)
{
    if (std::fwrite(buffer, 1, count, Stream()) != count)
        ThrowStreamError();
    return count;
}

void NSysStdioFile::CloseNoThrow()
{
    if (m_stream != nullptr && m_ownsDescriptor)
        std::fclose(m_stream);
    ForgetStream();
}

void NSysStdioFile::Flush()
{
    if (m_stream != nullptr && std::fflush(m_stream) != 0) {
        const int error = errno;
        std::clearerr(m_stream);
        NSysFileException::Throw(NSysFileException::diskFull, error, m_fileName);
    }
}

void NSysStdioFile::Close()
{
    if (m_stream == nullptr)
        return;
    // ForgetStream empties m_fileName, so the exception needs this copy. The stream is gone even
    // when fclose fails and must be forgotten before the throw, or the destructor would close it
    // again.
    const NSysString name = m_fileName;
    const int result = std::fclose(m_stream);
    const int error = errno;
    ForgetStream();
    if (result != 0)
        NSysFileException::Throw(NSysFileException::diskFull, error, name);
}

void NSysStdioFile::WriteText(const char* text)
{
    FILE* stream = Stream();
    if (text != nullptr && std::fputs(text, stream) == EOF) {
        const int error = errno;
        std::clearerr(stream);
        NSysFileException::Throw(NSysFileException::diskFull, error, m_fileName);
    }
}

bool NSysStdioFile::ReadLine(NSysString& line)
{
    FILE* stream = Stream();
    line.Empty();
    bool readText = false;
    for (;;) {
        const int32_t length = line.GetLength();
        char* chars = line.GetBuffer(length + linePiece);
        char* piece = chars + length;
        if (std::fgets(piece, linePiece + 1, stream) == nullptr) {
            line.ReleaseBuffer(length);
            if (std::ferror(stream))
                ThrowStreamError();
            break;
        }
        // A final line without a line feed is text too, whatever its length.
        readText = true;
        const size_t n = std::strlen(piece);
        // A piece shorter than 128 or ending in a line feed finishes the line. A line of 300
        // characters and its line feed arrives as 128, 128 and 45.
        if (n < size_t(linePiece) || piece[n - 1] == '\n') {
            // EndLine sees the whole line, so a "\r\n" split between two pieces is still found.
            size_t total = EndLine(chars, length + n);
            if (total > 0 && chars[total - 1] == '\n')
                --total;
            line.ReleaseBuffer(int32_t(total));
            break;
        }
        // Sets the length, which the next round uses as its offset and GetBuffer as the amount to
        // keep.
        line.ReleaseBuffer(length + linePiece);
    }
    return readText;
}

char* NSysStdioFile::ReadLine(char* buffer, int32_t size)
{
    FILE* stream = Stream();
    if (buffer == nullptr || size <= 0)
        return nullptr;
    if (std::fgets(buffer, size, stream) == nullptr) {
        if (std::ferror(stream))
            ThrowStreamError();
        return nullptr;
    }
    EndLine(buffer, std::strlen(buffer));
    return buffer;
}

FILE* NSysStdioFile::Stream()
{
    if (m_stream == nullptr)
        NSysFileException::Throw(NSysFileException::invalidFile, -1, m_fileName);
    return m_stream;
}

void NSysStdioFile::ThrowStreamError()
{
    // errno is saved before another library call can change it; an error flag left set would make
    // the next good Read throw too.
    const int error = errno;
    std::clearerr(m_stream);
    NSysFileException::Throw(NSysFileException::generic, error, m_fileName);
}

size_t NSysStdioFile::EndLine(char* line, size_t length) const noexcept
{
    // The four characters "ab\r\n" become "ab\n" with length 3.
    if (m_textMode && length >= 2 && line[length - 2] == '\r' && line[length - 1] == '\n') {
        line[length - 2] = '\n';
        line[--length] = '\0';
    }
    return length;
}

void NSysStdioFile::ForgetStream() noexcept
{
    m_stream = nullptr;
    m_descriptor = -1;
    m_ownsDescriptor = false;
    m_fileName.Empty();
}
