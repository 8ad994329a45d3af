/*
 * Wraps IPv4 TCP and UDP sockets in an owner that closes its descriptor, and turns system results
 * into a few outcomes. The factories return a closed socket and fill in the error text on failure.
 * Sockets made here never block, so WouldBlock means the caller should try again later. Addresses
 * and ports are in host order outside and are swapped only at the system calls.
 */
#include "Plat/PlatSocket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <ifaddrs.h>
#include <net/if.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

sockaddr_in ToSockaddr(const PlatEndpoint& endpoint)
{
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(endpoint.address);
    a.sin_port = htons(endpoint.port);
    return a;
}

PlatEndpoint FromSockaddr(const sockaddr_in& a)
{
    return {ntohl(a.sin_addr.s_addr), ntohs(a.sin_port)};
}

std::string Failure(const char* what, const PlatEndpoint& endpoint)
{
    return std::string(what) + " " + endpoint.ToString() + " failed: " + std::strerror(errno);
}

void SetOption(int fd, int level, int name)
{
    const int on = 1;
    setsockopt(fd, level, name, &on, sizeof on);
}

}  // namespace

std::string PlatEndpoint::ToString() const
{
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF) + ":" + std::to_string(port);
}

std::optional<PlatEndpoint> PlatEndpoint::Parse(const std::string& dotted, uint16_t port)
{
    in_addr a{};
    // Host names and shortened forms such as "127.1" are refused; use Resolve for names.
    if (inet_pton(AF_INET, dotted.c_str(), &a) != 1)
        return std::nullopt;
    return PlatEndpoint{ntohl(a.s_addr), port};
}

PlatSocket::~PlatSocket()
{
    Close();
}

PlatSocket::PlatSocket(PlatSocket&& other) noexcept : m_fd(other.m_fd)
{
    // The source must give up the descriptor, or both objects would close it, and the second close
    // could hit an unrelated file that got the same number.
    other.m_fd = -1;
}

PlatSocket& PlatSocket::operator=(PlatSocket&& other) noexcept
{
    // Without this test, moving a socket to itself would close it.
    if (this != &other) {
        Close();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

void PlatSocket::Close() noexcept
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
}

PlatSocket PlatSocket::Listen(const PlatEndpoint& at, std::string& error)
{
    // The close-on-exec flag keeps the descriptor out of programs this process starts.
    PlatSocket s(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    const sockaddr_in a = ToSockaddr(at);
    if (!s.IsOpen() || ::bind(s.m_fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 ||
        ::listen(s.m_fd, SOMAXCONN) != 0) {
        // The text is built while the socket is still open, since closing it on return could
        // change errno.
        error = Failure("Listening at", at);
        return {};
    }
    return s;
}

PlatSocket PlatSocket::Connect(const PlatEndpoint& to, std::string& error)
{
    PlatSocket s(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    const sockaddr_in a = ToSockaddr(to);
    // A non-blocking connect normally reports EINPROGRESS, which counts as success here; a refusal
    // by the peer shows up later through PendingError.
    if (!s.IsOpen() ||
        (::connect(s.m_fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 && errno != EINPROGRESS)) {
        error = Failure("Connecting to", to);
        return {};
    }
    // Small writes go out at once instead of waiting for earlier data to be acknowledged.
    SetOption(s.m_fd, IPPROTO_TCP, TCP_NODELAY);
    return s;
}

PlatSocket PlatSocket::BindDatagram(const PlatEndpoint& at, std::string& error)
{
    PlatSocket s(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    if (s.IsOpen()) {
        // Address reuse has to be set before bind to have an effect on it.
        SetOption(s.m_fd, SOL_SOCKET, SO_REUSEADDR);
        SetOption(s.m_fd, SOL_SOCKET, SO_BROADCAST);
    }
    const sockaddr_in a = ToSockaddr(at);
    if (!s.IsOpen() || ::bind(s.m_fd, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0) {
        error = Failure("Binding discovery to", at);
        return {};
    }
    return s;
}

PlatEndpoint PlatSocket::LocalEndpoint() const
{
    sockaddr_in a{};
    socklen_t size = sizeof a;
    // After binding to port 0 this tells which port the system chose. A failure gives address 0
    // and port 0.
    if (::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &size) != 0)
        return {};
    return FromSockaddr(a);
}

PlatSocket PlatSocket::Accept() const
{
    // Accepted sockets do not inherit the listener's flags on Linux, so both are asked for again.
    // A failed accept gives a closed socket, just as an empty queue does.
    PlatSocket s(::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
    if (s.IsOpen())
        SetOption(s.m_fd, IPPROTO_TCP, TCP_NODELAY);
    return s;
}

int PlatSocket::PendingError() const
{
    int error = 0;
    socklen_t size = sizeof error;
    // Reading SO_ERROR also clears it, so an error is reported once. It is 0 while a connection is
    // still under way, so 0 means connected only after the socket has become writable.
    if (::getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &error, &size) != 0)
        return errno;
    return error;
}

PlatSocket::Io PlatSocket::Send(std::span<const uint8_t> bytes, size_t& done) const
{
    done = 0;
    // A vanished peer gives an error here rather than a SIGPIPE that would end the process. Fewer
    // bytes than given may be taken, so the caller must resend from done onwards.
    const ssize_t n = ::send(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n >= 0) {
        done = static_cast<size_t>(n);
        return Io::Done;
    }
    return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? Io::WouldBlock : Io::Failed;
}

PlatSocket::Io PlatSocket::Receive(std::span<uint8_t> buffer, size_t& done) const
{
    done = 0;
    const ssize_t n = ::recv(m_fd, buffer.data(), buffer.size(), 0);
    if (n > 0) {
        done = static_cast<size_t>(n);
        return Io::Done;
    }
    // Zero means that the peer has finished sending. An empty buffer gives zero as well, so it
    // must have room.
    if (n == 0)
        return Io::Ended;
    return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? Io::WouldBlock : Io::Failed;
}

bool PlatSocket::SendTo(const PlatEndpoint& to, std::span<const uint8_t> bytes) const
{
    const sockaddr_in a = ToSockaddr(to);
    // A full send queue returns false like any other failure; the datagram is not kept for later.
    return ::sendto(m_fd, bytes.data(), bytes.size(), MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&a), sizeof a) ==
           static_cast<ssize_t>(bytes.size());
}

PlatSocket::Io PlatSocket::ReceiveFrom(std::span<uint8_t> buffer, size_t& done, PlatEndpoint& from) const
{
    done = 0;
    sockaddr_in a{};
    socklen_t size = sizeof a;
    // With a buffer of 512 bytes and a datagram of 700, done becomes 700 but only 512 bytes are
    // stored. Compare done with the buffer size before using it as a length. An empty datagram is
    // Done with 0, not Ended.
    const ssize_t n = ::recvfrom(m_fd, buffer.data(), buffer.size(), MSG_TRUNC, reinterpret_cast<sockaddr*>(&a), &size);
    if (n < 0)
        return (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) ? Io::WouldBlock : Io::Failed;
    // MSG_TRUNC reports a datagram's full size, so one too large for the buffer shows.
    done = static_cast<size_t>(n);
    from = FromSockaddr(a);
    return Io::Done;
}

void PlatSocket::Finish() const
{
    ::shutdown(m_fd, SHUT_WR);
    // At most 16 reads of 4096 bytes, 65536 in all, so a peer that keeps sending cannot hold up
    // the close. The loop also stops as soon as nothing is waiting.
    uint8_t sink[4096];
    for (int i = 0; i < 16 && ::recv(m_fd, sink, sizeof sink, 0) > 0; ++i) {
    }
}

std::vector<uint32_t> PlatSocket::Resolve(const std::string& host)
{
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps the system from listing each address once per type. The lookup
    // itself may block, unlike the socket calls here.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* found = nullptr;
    std::vector<uint32_t> addresses;
    if (::getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0)
        return addresses;
    for (const addrinfo* ai = found; ai; ai = ai->ai_next)
        if (ai->ai_family == AF_INET)
            addresses.push_back(ntohl(reinterpret_cast<const sockaddr_in*>(ai->ai_addr)->sin_addr.s_addr));
    ::freeaddrinfo(found);
    return addresses;
}

std::vector<uint32_t> PlatSocket::BroadcastAddresses()
{
    std::vector<uint32_t> addresses;
    ifaddrs* list = nullptr;
    if (::getifaddrs(&list) != 0)
        return addresses;
    // An interface may have no address at all, so the pointer is tested before its family is read.
    // Interfaces that are down or cannot broadcast are left out.
    for (const ifaddrs* i = list; i; i = i->ifa_next)
        if (i->ifa_addr && i->ifa_addr->sa_family == AF_INET && (i->ifa_flags & IFF_BROADCAST) &&
            (i->ifa_flags & IFF_UP) && i->ifa_broadaddr)
            addresses.push_back(ntohl(reinterpret_cast<const sockaddr_in*>(i->ifa_broadaddr)->sin_addr.s_addr));
    ::freeifaddrs(list);
    return addresses;
}
