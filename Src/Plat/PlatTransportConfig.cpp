/*
 * Takes the discovery port and the peer list from two environment variables through the caller's
 * lookup, and supplies the default clock, sleep and log functions. Each variable is parsed whole
 * before its setting is stored, so a bad value logs a line and leaves that setting as it was.
 */
#include "Plat/PlatTransportConfig.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <thread>

namespace {

std::string Trim(const std::string& text)
{
    const size_t first = text.find_first_not_of(" \t");
    // A blank text must end here: substr would throw with npos as its start.
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

bool IsHostName(const std::string& host)
{
    if (host.empty() || host.size() > 253)
        return false;
    for (char c : host) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
                        c == '-' || c == '_';
        if (!ok)
            return false;
    }
    return true;
}

}  // namespace

void PlatTransportConfig::ReadEnvironment(const std::function<const char*(const char*)>& lookup)
{
    if (const char* port = lookup("RUFKIN_NET_PORT")) {
        const std::string text = port;
        unsigned value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        // The parse must reach the end of the text, so "80x" is refused although 80 was read from
        // it; 0 and 65536 fail the range.
        if (error == std::errc() && end == text.data() + text.size() && value >= 1 && value <= 65535)
            discoveryPort = static_cast<uint16_t>(value);
        else
            log("RUFKIN_NET_PORT \"" + text + "\" is not a port from 1 to 65535; " + std::to_string(discoveryPort) +
                " used");
    }
    if (const char* list = lookup("RUFKIN_NET_PEERS")) {
        const std::string text = list;
        std::vector<std::string> hosts;
        size_t start = 0;
        // Each pass ends one past its comma, and the last entry counts the end of the text as one.
        // For "a, b" start goes 0, 2, 5, and 5 is beyond the size of 4.
        while (start <= text.size()) {
            const size_t comma = std::min(text.find(',', start), text.size());
            const std::string host = Trim(text.substr(start, comma - start));
            // Empty entries are skipped, so "a,,b" gives two hosts.
            if (!host.empty() && !IsHostName(host)) {
                log("RUFKIN_NET_PEERS \"" + text + "\" holds a bad host name; no peers probed");
                return;
            }
            if (!host.empty())
                hosts.push_back(host);
            start = comma + 1;
        }
        peers = std::move(hosts);
    }
}

uint32_t PlatTransportConfig::SteadyMilliseconds()
{
    using namespace std::chrono;
    // The cast wraps about every 49.7 days; an unsigned difference of two readings stays right
    // across one wrap.
    return static_cast<uint32_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

void PlatTransportConfig::Sleep(std::chrono::milliseconds pause)
{
    std::this_thread::sleep_for(pause);
}

void PlatTransportConfig::LogToStderr(const std::string& line)
{
    std::fprintf(stderr, "%s\n", line.c_str());
}
