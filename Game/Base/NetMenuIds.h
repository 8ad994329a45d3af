#pragma once

#include <cstdint>

// The front-end menus of network play, and the controls of each that the
// code relies on. "Menu.ini" gives these ids to the menus' templates, so they
// never change. A menu's controls carry ids just above its own.
namespace NetMenuIds {

inline constexpr int32_t kSelectConnectionType = 8200;
inline constexpr int32_t kHostOrJoin = 8300;
inline constexpr int32_t kHostNameGame = 8350;
inline constexpr int32_t kJoinSelectGame = 8400;
inline constexpr int32_t kHostPlayerSelect = 8450;
inline constexpr int32_t kHostWait = 8550;
inline constexpr int32_t kMultiLobby = 8850;
inline constexpr int32_t kHostSelectGameType = 8950;
inline constexpr int32_t kHostSetComputerPlayers = 8975;

namespace SelectConnectionType {
enum Control : int32_t { kTcpIp = 8201, kIpx = 8202, kOnline = 8203, kHotSeat = 8204, kBack = 8205, kMain = 8206 };
}

namespace HostOrJoin {
enum Control : int32_t { kHost = 8301, kJoin = 8302, kBack = 8303, kMainMenu = 8304 };
}

namespace HostNameGame {
enum Control : int32_t { kBack = 8351, kMainMenu = 8352, kContinue = 8353, kName = 8354, kTwo = 8355, kFour = 8357 };
}

namespace JoinSelectGame {
enum Control : int32_t { kBack = 8401, kMainMenu = 8402, kJoin = 8403, kName = 8405, kList = 8406 };
}

namespace HostPlayerSelect {
// Per character c: edit kFirstEdit + c, marker kFirstMarker + c, button
// kFirstCharacter + c.
enum Control : int32_t {
    kOk = 8451,
    kFirstEdit = 8452,
    kFirstMarker = 8456,
    kLastMarker = 8459,
    kFirstCharacter = 8460,
    kLastCharacter = 8463,
    kBack = 8464,
    kOtherBack = 8465,
};
}  // namespace HostPlayerSelect

namespace MultiLobby {
enum Control : int32_t {
    kClientCaption = 8851,
    kHostCaption = 8852,
    kLeave = 8853,
    kFirstCharacter = 8854,
    kLastCharacter = 8857,
    kContinue = 8858,
    kChatInput = 8859,
    kFirstChatLine = 8860,
    kLastChatLine = 8862,
};
}

namespace HostSelectGameType {
enum Control : int32_t {
    kStart = 8951,
    kHard = 8952,
    kAverage = 8953,
    kEasy = 8954,
    kMultiStandard = 8955,
    kMultiTimed = 8956,
};
}

namespace HostSetComputerPlayers {
enum Control : int32_t {
    kNext = 8976,
    kFirstCharacter = 8977,
    kLastCharacter = 8980,
    kFirstRow = 8981,
    kLastRow = 8996,
};
}

}  // namespace NetMenuIds
