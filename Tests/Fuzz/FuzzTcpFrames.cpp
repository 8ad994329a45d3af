#include <span>
#include <vector>

#include "Plat/PlatStarSession.h"

// The byte stream of a TCP link as the star reads it, on a host (from a new
// link) and on a client (from the host it greeted), split in two reads.

namespace {

const PlatGuid kApp =
    PlatGuid::FromFields(0xE379D568, 0xFE35, 0x11D2, {0xA3, 0xE7, 0x00, 0x10, 0x5A, 0xA8, 0x3B, 0xAF});
const PlatGuid kInstance = PlatGuid::FromFields(1, 2, 3, {4, 5, 6, 7, 8, 9, 10, 11});

struct NullLinks : PlatStarLinks {
    void Write(PlatLinkId, std::span<const uint8_t>) override {}
    void Close(PlatLinkId) override {}
};

void Feed(PlatStarSession& star, std::span<const uint8_t> bytes)
{
    const size_t half = bytes.size() / 2;
    star.Received(1, bytes.first(half), 10);
    star.Received(1, bytes.subspan(half), 20);
    star.Tick(30);
    std::vector<uint8_t> buffer(PlatTransport::kMaxMessage + 64);
    int32_t from = 0, to = 0;
    size_t size = 0;
    while (star.Receive(from, to, buffer, size) == PlatTransportResult::Ok) {
    }
    (void)star.TakeLog();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    NullLinks links;
    const std::span<const uint8_t> bytes(data, size);
    {
        PlatStarSession host(links, kApp, 1000, 10000);
        int32_t own = 0;
        host.Host(kInstance, {"Park", 4, 0}, "Hostess", own);
        host.Accept(1, 0);
        Feed(host, bytes);
    }
    {
        PlatStarSession client(links, kApp, 1000, 10000);
        client.Connect(1, kInstance, "Ann", 0);
        Feed(client, bytes);
    }
    return 0;
}
