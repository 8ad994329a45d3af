#pragma once

#include <cstdint>

// The network session as the connection menu sets it up.
class UiConnection {
public:
    virtual ~UiConnection() = default;

    // 0 TCP/IP, 1 IPX.
    virtual void SetServiceProvider(int32_t provider) = 0;
    // Opens the online game service's page with the desktop's browser;
    // false when no page is configured or it does not open.
    [[nodiscard]] virtual bool OpenOnlineServicePage() = 0;
};
