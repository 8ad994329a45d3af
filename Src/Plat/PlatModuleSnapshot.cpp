/*
 * Copies the address ranges and names of the loaded modules into static buffers, so that an
 * address can later be looked up without locks, allocation or loader calls. Refresh walks the
 * loader's list with AddModule as the callback, filling the buffer that is not current, and then
 * publishes its index. Find reads that index once and searches only the buffer it names.
 */
#include "Plat/PlatModuleSnapshot.h"

#include <atomic>
#include <cstddef>
#include <cstring>
#include <mutex>
#include <string>

#include <link.h>

#include "Plat/PlatCrashContext.h"
#include "Plat/PlatProgramPath.h"

namespace {

constexpr size_t kMaxModules = 128;
constexpr size_t kMaxSegments = 16;
constexpr size_t kMaxName = 256;

struct Segment {
    uint64_t start;
    uint64_t size;
};

struct Module {
    char name[kMaxName];
    size_t segmentCount;
    Segment segments[kMaxSegments];
};

struct Snapshot {
    size_t moduleCount;
    Module modules[kMaxModules];
};

// Two buffers: Refresh fills the one not in use and then publishes it, so a
// handler reading the published one never sees a half-written list.
Snapshot s_snapshots[2];
std::atomic<int> s_current{-1};
std::mutex s_refreshLock;

struct Collector {
    Snapshot* snapshot;
    const std::string* programPath;
};

void CopyName(char (&to)[kMaxName], const char* from)
{
    // Cut rather than refused: the name only labels report lines.
    std::strncpy(to, from, kMaxName - 1);
    to[kMaxName - 1] = '\0';
}

int AddModule(dl_phdr_info* info, size_t, void* data)
{
    Collector& collector = *static_cast<Collector*>(data);
    Snapshot& snapshot = *collector.snapshot;
    // A nonzero return ends dl_iterate_phdr, so modules past the limit are left out.
    if (snapshot.moduleCount == kMaxModules)
        return 1;
    Module& module = snapshot.modules[snapshot.moduleCount++];
    // The loader names the program itself "".
    const bool isProgram = info->dlpi_name == nullptr || info->dlpi_name[0] == '\0';
    CopyName(module.name, isProgram ? collector.programPath->c_str() : info->dlpi_name);
    module.segmentCount = 0;
    // Only PT_LOAD headers take a slot; the others describe parts of the file that are not mapped
    // as segments of their own.
    for (ElfW(Half) i = 0; i < info->dlpi_phnum && module.segmentCount < kMaxSegments; ++i) {
        const ElfW(Phdr)& header = info->dlpi_phdr[i];
        if (header.p_type == PT_LOAD)
            module.segments[module.segmentCount++] = {info->dlpi_addr + header.p_vaddr, header.p_memsz};
    }
    return 0;
}

}  // namespace

void PlatModuleSnapshot::Refresh()
{
    const std::string programPath = PlatProgramPath::Get("");
    std::lock_guard<std::mutex> guard(s_refreshLock);
    // The first call (-1) and a current 1 both give buffer 0; a current 0 gives 1. Relaxed order
    // is enough because s_current is only written under this lock.
    const int next = s_current.load(std::memory_order_relaxed) == 0 ? 1 : 0;
    Snapshot& snapshot = s_snapshots[next];
    snapshot.moduleCount = 0;
    Collector collector{&snapshot, &programPath};
    dl_iterate_phdr(AddModule, &collector);
    // The release store pairs with the acquire load in Find: whoever sees the new index also sees
    // the entries written before it.
    s_current.store(next, std::memory_order_release);
}

bool PlatModuleSnapshot::Find(uint64_t address, PlatCrashLocation& location) noexcept
{
    const int current = s_current.load(std::memory_order_acquire);
    if (current < 0)
        return false;
    const Snapshot& snapshot = s_snapshots[current];
    for (size_t m = 0; m < snapshot.moduleCount; ++m) {
        const Module& module = snapshot.modules[m];
        for (size_t s = 0; s < module.segmentCount; ++s) {
            const Segment& segment = module.segments[s];
            // One unsigned comparison checks both ends: with start 0x1000 and size 0x200, 0x11ff
            // gives 0x1ff and matches, while 0xfff wraps to a huge value and does not.
            if (address - segment.start < segment.size) {
                location.module = module.name;
                // Counts from 1 among the loadable segments kept, not among all program headers.
                location.section = static_cast<unsigned>(s + 1);
                location.offset = address - segment.start;
                return true;
            }
        }
    }
    return false;
}
