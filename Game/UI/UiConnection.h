#pragma once

#include <cstdint>

class NetSession;

// The network session as the connection and network menus reach it.
class UiConnection {
public:
    virtual ~UiConnection() = default;

    // 0 TCP/IP, 1 IPX.
    virtual void SetServiceProvider(int32_t provider) = 0;
    // Opens the online game service's page with the desktop's browser;
    // false when no page is configured or it does not open.
    [[nodiscard]] virtual bool OpenOnlineServicePage() = 0;
    // The program's session; null when there is none.
    virtual NetSession* Session() = 0;
    // The application stopwatch in milliseconds; it stands still while the
    // program is inactive.
    virtual uint32_t StopwatchElapsed() const = 0;
};
