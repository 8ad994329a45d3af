#include "Sys/NSysDataDrive.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Plat/PlatCaseFold.h"
#include "Plat/PlatClock.h"
#include "Sys/NSysDataFile.h"
#include "Sys/NSysFile.h"
#include "Sys/NSysFileException.h"
#include "Sys/NSysLog.h"

namespace {

constexpr char kMagic[4] = {'D', 'D', 'R', 'V'};
// The directory grows by this many entries when full.
constexpr int32_t kDirectoryGrowth = 100;
// File positions are 32-bit signed.
constexpr int64_t kMaxPosition = std::numeric_limits<int32_t>::max();

bool NameBefore(const std::unique_ptr<NSysDataDriveEntry>& a, const std::unique_ptr<NSysDataDriveEntry>& b)
{
    return PlatCaseFold::Compare(a->name, b->name) < 0;
}

// Moves the pack file to an absolute position, throwing when it cannot, so
// that nothing is ever written at the wrong place.
void SeekOrThrow(NSysFile* file, int64_t position)
{
    if (position > kMaxPosition)
        NSysFileException::Throw(NSysFileException::diskFull, -1, file->GetFileName());
    if (file->Seek(int32_t(position), NSysFile::begin) != position)
        NSysFileException::Throw(NSysFileException::badSeek, -1, file->GetFileName());
}

void WriteHeader(PlatByteWriter& writer, uint32_t dataEnd, uint32_t count)
{
    writer.Bytes(kMagic, sizeof(kMagic));
    writer.U32(dataEnd);
    writer.U32(count);
}

void WriteAll(NSysFile* file, const PlatByteWriter& writer)
{
    if (file->Write(writer.Bytes().data(), uint32_t(writer.Size())) != writer.Size())
        NSysFileException::Throw(NSysFileException::diskFull, -1, file->GetFileName());
}

}  // namespace

NSysDataDrive::NSysDataDrive(int32_t openFileCapacity) : m_openFileCapacity(openFileCapacity) {}

NSysDataDrive::~NSysDataDrive()
{
    Close();
}

bool NSysDataDrive::Create(const char* path)
{
    Close();
    NSysFile* file = new NSysFile();
    if (!file->Open(path, NSysFile::modeCreate | NSysFile::shareDenyNone | NSysFile::modeReadWrite, nullptr)) {
        delete file;
        return false;
    }
    try {
        InitNew(file);
    } catch (NSysException* e) {
        e->Delete();
        delete file;
        return false;
    }
    m_ownsFile = true;
    m_fileName = path;
    return true;
}

void NSysDataDrive::InitNew(NSysFile* file)
{
    Close();
    const int32_t base = file->GetPosition();
    if (base < 0)
        NSysFileException::Throw(NSysFileException::badSeek, -1, file->GetFileName());
    PlatByteWriter header;
    WriteHeader(header, kHeaderSize, 0);
    WriteAll(file, header);
    m_file = file;
    m_base = uint32_t(base);
    m_dataEnd = kHeaderSize;
    m_mode = kModeWrite;
    m_changed = true;
    m_sorted = true;
    m_openFiles.SetCapacity(m_openFileCapacity);
}

bool NSysDataDrive::Open(const char* path, uint32_t mode)
{
    Close();
    NSysFile* file = new NSysFile();
    if (!file->Open(path, NSysFile::shareDenyNone | NSysFile::modeReadWrite, nullptr)) {
        if (!file->Open(path, NSysFile::shareDenyNone | NSysFile::modeRead, nullptr)) {
            delete file;
            return false;
        }
        // The pack cannot be written, so no entry may be created in it.
        mode &= ~kModeWrite;
    }
    if (!Attach(file, mode)) {
        delete file;
        return false;
    }
    m_ownsFile = true;
    m_fileName = path;
    return true;
}

bool NSysDataDrive::Attach(NSysFile* file, uint32_t mode)
{
    Close();
    try {
        const int32_t base = file->GetPosition();
        uint8_t header[kHeaderSize];
        if (base < 0 || file->Read(header, kHeaderSize) != kHeaderSize || std::memcmp(header, kMagic, 4) != 0)
            return false;
        PlatByteReader reader(header + 4, kHeaderSize - 4);
        const uint32_t dataEnd = reader.U32();
        const uint32_t count = reader.U32();
        const int32_t length = file->GetLength();
        // The data end and the whole directory must lie inside the file.
        if (dataEnd < kHeaderSize || length < 0 ||
            int64_t(base) + dataEnd + int64_t(NSysDataDriveEntry::kDiskSize) * count > length)
            return false;
        m_file = file;
        m_base = uint32_t(base);
        m_dataEnd = dataEnd;
        if (!ReadDirectory(count)) {
            Release();
            return false;
        }
    } catch (NSysException* e) {
        e->Delete();
        Release();
        return false;
    }
    m_mode = mode;
    m_changed = false;
    m_openFiles.SetCapacity(m_openFileCapacity);
    return true;
}

bool NSysDataDrive::ReadDirectory(uint32_t count)
{
    m_sorted = true;
    if (count == 0)
        return true;
    // Attach checked that the directory lies inside the file, so its size is
    // bounded by the file's.
    std::vector<uint8_t> bytes(size_t(count) * NSysDataDriveEntry::kDiskSize);
    SeekOrThrow(m_file, int64_t(m_base) + m_dataEnd);
    if (m_file->Read(bytes.data(), uint32_t(bytes.size())) != bytes.size())
        return false;
    PlatByteReader reader(bytes.data(), bytes.size());
    m_directory.SetCapacity(int32_t(count), kDirectoryGrowth);
    for (uint32_t i = 0; i < count; ++i) {
        auto entry = std::make_unique<NSysDataDriveEntry>();
        entry->Read(reader);
        // An entry that can be opened must have its data between the header
        // and the directory.
        if (entry->state == NSysDataDriveEntry::kStateReady &&
            (entry->offset < kHeaderSize || uint64_t(entry->offset) + entry->size > m_dataEnd))
            return false;
        if (!m_directory.IsEmpty() && NameBefore(entry, m_directory[m_directory.GetSize() - 1]))
            m_sorted = false;  // searched linearly until the next flush sorts it
        m_directory.Add(std::move(entry));
    }
    return true;
}

bool NSysDataDrive::Close()
{
    if (!m_file)
        return true;
    // Writers first: each moves the data end behind what it wrote, where the
    // directory then goes.
    while (!m_openFiles.IsEmpty()) {
        NSysDataFile* file = m_openFiles[m_openFiles.GetSize() - 1];
        DetachFile(file);
        file->Forget();
    }
    bool flushed = true;
    try {
        Flush();
    } catch (NSysException* e) {
        e->Delete();
        NSysLog("ERROR: DataDrive: Unable to write the directory of %s.\n", static_cast<const char*>(m_fileName));
        flushed = false;
    }
    Release();
    return flushed;
}

void NSysDataDrive::Release() noexcept
{
    for (NSysDataFile* file : m_openFiles)
        file->Forget();
    m_openFiles.RemoveAll();
    m_directory.RemoveAll();
    m_fileName.Empty();
    if (m_ownsFile)
        delete m_file;
    m_file = nullptr;
    m_ownsFile = false;
    m_base = 0;
    m_dataEnd = kHeaderSize;
    m_mode = 0;
    m_changed = false;
    m_sorted = false;
}

void NSysDataDrive::Flush()
{
    if (!m_file || m_directory.IsEmpty() || !m_changed)
        return;
    // Sorting moves pointers only: entry files keep their entries.
    std::stable_sort(m_directory.begin(), m_directory.end(), NameBefore);
    m_sorted = true;
    // An entry still being written ends where it has written so far; the
    // directory goes behind that and is written again once it is done.
    const uint32_t dataEnd = GetDataEnd();
    const uint32_t count = uint32_t(m_directory.GetSize());
    PlatByteWriter directory;
    for (const auto& entry : m_directory)
        entry->Write(directory);
    directory.U32(count);
    SeekOrThrow(m_file, int64_t(m_base) + dataEnd);
    WriteAll(m_file, directory);
    PlatByteWriter header;
    WriteHeader(header, dataEnd, count);
    SeekOrThrow(m_file, m_base);
    WriteAll(m_file, header);
    m_changed = IsWriting();
}

uint32_t NSysDataDrive::GetDataEnd() const noexcept
{
    for (const NSysDataFile* file : m_openFiles) {
        if (file->GetMode() == NSysDataFile::kModeWrite)
            return std::max(m_dataEnd, file->GetEntry()->offset + file->GetEntry()->size);
    }
    return m_dataEnd;
}

NSysDataDriveEntry* NSysDataDrive::FindEntry(const char* name)
{
    if (m_sorted) {
        auto found = std::lower_bound(m_directory.begin(), m_directory.end(), name,
                                      [](const std::unique_ptr<NSysDataDriveEntry>& entry, const char* key) {
                                          return PlatCaseFold::Compare(entry->name, key) < 0;
                                      });
        return found != m_directory.end() && PlatCaseFold::Equal((*found)->name, name) ? found->get() : nullptr;
    }
    for (const auto& entry : m_directory) {
        if (PlatCaseFold::Equal(entry->name, name))
            return entry.get();
    }
    return nullptr;
}

bool NSysDataDrive::CreateEntry(const char* name, NSysDataFile* file, const uint64_t* timeStamp)
{
    // Judged before the file is closed: closing this drive's own writer would
    // finish its entry behind the caller's back.
    if (!m_file || !(m_mode & kModeWrite) || IsWriting())
        return false;
    file->Close();
    if (strnlen(name, NSysDataDriveEntry::kNameSize) >= NSysDataDriveEntry::kNameSize)
        return false;
    NSysDataDriveEntry* entry = FindEntry(name);
    if (!entry) {
        // The old data of a reused entry is abandoned; a new one is appended.
        if (m_directory.GetSize() == m_directory.GetCapacity())
            m_directory.SetCapacity(m_directory.GetSize() + kDirectoryGrowth, kDirectoryGrowth);
        m_directory.Add(std::make_unique<NSysDataDriveEntry>());
        entry = m_directory[m_directory.GetSize() - 1].get();
    }
    *entry = NSysDataDriveEntry();
    entry->SetName(name);
    entry->offset = m_dataEnd;
    entry->timeStamp = timeStamp ? *timeStamp : PlatClock::SystemFileTime();
    file->AttachEntry(this, entry, NSysDataFile::kModeWrite);
    m_openFiles.Add(file);
    m_changed = true;
    m_sorted = false;
    return true;
}

bool NSysDataDrive::OpenEntry(const char* name, NSysDataFile* file)
{
    // This drive's own writer is refused rather than finished (see CreateEntry).
    if (!m_file || (IndexOfOpenFile(file) >= 0 && file->GetMode() == NSysDataFile::kModeWrite))
        return false;
    file->Close();
    NSysDataDriveEntry* entry = FindEntry(name);
    if (!entry || entry->state != NSysDataDriveEntry::kStateReady)
        return false;
    for (const NSysDataFile* open : m_openFiles) {
        if (open->GetEntry() == entry && open->GetMode() == NSysDataFile::kModeWrite)
            return false;
    }
    file->AttachEntry(this, entry, NSysDataFile::kModeRead);
    m_openFiles.Add(file);
    return true;
}

bool NSysDataDrive::DetachFile(NSysDataFile* file)
{
    const int32_t index = IndexOfOpenFile(file);
    if (index < 0)
        return false;
    // The data end follows the whole entry, not the writer's last position,
    // so a writer that seeks back to patch keeps its tail.
    if (file->GetMode() == NSysDataFile::kModeWrite)
        m_dataEnd = file->GetEntry()->offset + file->GetEntry()->size;
    m_openFiles.RemoveAt(index);
    return true;
}

void NSysDataDrive::MarkChanged() noexcept
{
    m_changed = true;
}

bool NSysDataDrive::IsWriting() const noexcept
{
    for (const NSysDataFile* file : m_openFiles) {
        if (file->GetMode() == NSysDataFile::kModeWrite)
            return true;
    }
    return false;
}

int32_t NSysDataDrive::IndexOfOpenFile(const NSysDataFile* file) const noexcept
{
    for (int32_t i = 0; i < m_openFiles.GetSize(); ++i) {
        if (m_openFiles[i] == file)
            return i;
    }
    return -1;
}
