#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// An IPv4 address and port, both in host order.
struct PlatEndpoint {
    uint32_t address = 0;
    uint16_t port = 0;

    std::string ToString() const;
    // A dotted IPv4 address, nothing else.
    static std::optional<PlatEndpoint> Parse(const std::string& dotted, uint16_t port);
    bool operator==(const PlatEndpoint&) const = default;
};

// A non-blocking socket that closes itself. The only place that speaks to
// the operating system's socket calls.
class PlatSocket {
public:
    enum class Io { Done, WouldBlock, Ended, Failed };

    PlatSocket() = default;
    ~PlatSocket();
    PlatSocket(PlatSocket&& other) noexcept;
    PlatSocket& operator=(PlatSocket&& other) noexcept;
    PlatSocket(const PlatSocket&) = delete;
    PlatSocket& operator=(const PlatSocket&) = delete;

    // A TCP socket listening at the endpoint (port 0: any free port).
    static PlatSocket Listen(const PlatEndpoint& at, std::string& error);
    // A TCP connection under way to the endpoint; PendingError tells when it
    // has been made.
    static PlatSocket Connect(const PlatEndpoint& to, std::string& error);
    // A UDP socket bound to the endpoint, shared with other such sockets of
    // the port, allowed to send to broadcast addresses.
    static PlatSocket BindDatagram(const PlatEndpoint& at, std::string& error);

    bool IsOpen() const noexcept { return m_fd >= 0; }
    int Fd() const noexcept { return m_fd; }
    PlatEndpoint LocalEndpoint() const;

    // The next waiting connection, or a closed socket when none waits.
    PlatSocket Accept() const;
    int PendingError() const;
    // Moves bytes; done is how many.
    Io Send(std::span<const uint8_t> bytes, size_t& done) const;
    Io Receive(std::span<uint8_t> buffer, size_t& done) const;
    bool SendTo(const PlatEndpoint& to, std::span<const uint8_t> bytes) const;
    Io ReceiveFrom(std::span<uint8_t> buffer, size_t& done, PlatEndpoint& from) const;
    // Ends the sending side and reads what is left, so closing does not reset
    // the peer's connection before it has read everything.
    void Finish() const;
    void Close() noexcept;

    // The IPv4 addresses of a host name or dotted address.
    static std::vector<uint32_t> Resolve(const std::string& host);
    // The broadcast address of each IPv4 interface that has one.
    static std::vector<uint32_t> BroadcastAddresses();

private:
    explicit PlatSocket(int fd) noexcept : m_fd(fd) {}

    int m_fd = -1;
};
