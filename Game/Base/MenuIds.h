#pragma once

#include <cstdint>

// The front-end menus of single-player and hot-seat play, and the controls of
// each that the code relies on. "Menu.ini" gives these ids to the menus'
// templates, so they never change. The network menus are NetMenuIds.h.
// A menu's controls carry ids just above its own.
namespace MenuIds {

inline constexpr int32_t kMainMenu = 7000;
inline constexpr int32_t kPickCharacterMenu = 7200;
inline constexpr int32_t kPickComputerPlayerMenu = 7300;
inline constexpr int32_t kSinglePlayerGameTypeMenu = 7400;
inline constexpr int32_t kSingleStartGameMenu = 7500;
inline constexpr int32_t kLocalOrRemoteMenu = 7600;
inline constexpr int32_t kMultiHumanSelectMenu = 7700;
inline constexpr int32_t kMultiCompSelectMenu = 7800;
inline constexpr int32_t kMultiStartGameMenu = 8000;
inline constexpr int32_t kMultiPlayerGameTypeMenu = 8100;
inline constexpr int32_t kOptionsMenu = 8600;
inline constexpr int32_t kMultiHowManyPlayers = 8650;
inline constexpr int32_t kRulesSelectionMenu = 8700;
inline constexpr int32_t kTextViewMenu = 8750;
inline constexpr int32_t kAboutMenu = 8800;
inline constexpr int32_t kBlankScreen = 8810;
inline constexpr int32_t kLoadGameMenu = 8900;

namespace MainMenu {
enum Control : int32_t {
    kQuit = 7001,
    kAbout = 7002,
    kRules = 7003,
    kOptions = 7004,
    kIntro = 7005,
    kNetwork = 7006,
    kNewGame = 7007,
    kLoad = 7008,
};
}

namespace PickCharacterMenu {
// Per character c: edit kFirstEdit + c, label kFirstLabel + c, button
// kFirstCharacter + c.
enum Control : int32_t {
    kNext = 7201,
    kFirstEdit = 7202,
    kFirstLabel = 7206,
    kLastLabel = 7209,
    kFirstCharacter = 7210,
    kLastCharacter = 7213,
    kBack = 7214,
    kOtherBack = 7215,
};
}  // namespace PickCharacterMenu

namespace PickComputerPlayerMenu {
// The marks: four of the people (one a character), then twelve of the
// line-up (three a character).
enum Control : int32_t {
    kBack = 7302,
    kNext = 7303,
    kFirstCharacter = 7304,
    kLastCharacter = 7307,
    kMainMenu = 7308,
    kAddedNote = 7309,
    kFirstMark = 7311,
    kLastHumanMark = 7314,
    kFirstLineUpMark = 7315,
    kLastMark = 7326,
    kFirstGroup = 7328,
    kLastGroup = 7343,
};
}  // namespace PickComputerPlayerMenu

namespace SinglePlayerGameTypeMenu {
enum Control : int32_t {
    kBack = 7402,
    kStart = 7403,
    kMainMenu = 7404,
    kFirstMark = 7406,
    kHard = 7423,
    kAverage = 7424,
    kEasy = 7425,
    kTimingFrame = 7426,
    kUntimed = 7427,
    kTimed = 7428,
    kComputersNote = 7429,
};
}

namespace SingleStartGameMenu {
enum Control : int32_t {
    kBack = 7502,
    kMainMenu = 7503,
    kStart = 7504,
    kFirstMark = 7506,
    kLastMark = 7521,
    kFrame = 7524,
    kEasy = 7526,
    kLastDifficulty = 7528,
};
}

namespace LocalOrRemoteMenu {
enum Control : int32_t {
    kHotSeat = 7602,
    kNetwork = 7603,
    kBack = 7604,
    kOtherBack = 7605,
};
}

namespace MultiHumanSelectMenu {
// Per character c: edit kFirstEdit + c, label kFirstLabel + c, button
// kFirstCharacter + c.
enum Control : int32_t {
    kNext = 7701,
    kNextNote = 7702,
    kFirstEdit = 7703,
    kFirstLabel = 7707,
    kLastLabel = 7710,
    kFirstCharacter = 7711,
    kLastCharacter = 7714,
    kMainMenu = 7715,
    kBack = 7716,
    kFirstMark = 7718,
    kLastMark = 7733,
    kEnteredNote = 7736,
    kFirstPrompt = 7737,
    kLastPrompt = 7740,
};
}  // namespace MultiHumanSelectMenu

namespace MultiCompSelectMenu {
enum Control : int32_t {
    kFirstCharacter = 7801,
    kLastCharacter = 7804,
    kMainMenu = 7805,
    kBack = 7806,
    kFirstMark = 7808,
    kLastMark = 7823,
    kFirstGroup = 7824,
    kLastGroup = 7839,
    kCaption = 7840,
    kNextMarker = 7841,
    kNext = 7842,
};
}

namespace MultiStartGameMenu {
enum Control : int32_t {
    kBack = 8002,
    kMainMenu = 8003,
    kStart = 8004,
    kFirstMark = 8005,
    kFrame = 8021,
    kEasy = 8023,
    kLastDifficulty = 8025,
    kNextMarker = 8027,
};
}

namespace MultiPlayerGameTypeMenu {
enum Control : int32_t {
    kBack = 8102,
    kStart = 8103,
    kMainMenu = 8104,
    kFirstMark = 8105,
    kHard = 8121,
    kAverage = 8122,
    kEasy = 8123,
    kUntimed = 8124,
    kTimed = 8125,
    kNextMarker = 8127,
};
}

namespace OptionsMenu {
// Each switch is a pair: its "on" button, then its "off" button.
enum Control : int32_t {
    kDone = 8601,
    kCancel = 8602,
    kHelpOn = 8603,
    kShadingOn = 8605,
    kWalkingOn = 8607,
    kShadowsOn = 8609,
    kMusicSlider = 8611,
    kEffectsSlider = 8612,
    kNote = 8613,
};
}  // namespace OptionsMenu

namespace MultiHowManyPlayers {
enum Control : int32_t { kBack = 8652, kMainMenu = 8653, kTwo = 8654, kFour = 8656 };
}

namespace RulesSelectionMenu {
enum Control : int32_t { kBack = 8701, kFirstPage = 8702, kLastPage = 8707 };
}

namespace TextViewMenu {
enum Control : int32_t {
    kSlider = 8751,
    kToMain = 8752,
    kBack = 8753,
    kFirstHeading = 8754,
    kLastRulesText = 8765,
    kHeadingFrame = 8766,
    kPageFrame = 8767,
    kFirstTab = 8768,
    kTabbedText = 8773,
    kMiddleTabText = 8774,
    kLastText = 8775,
};
}

namespace AboutMenu {
enum Control : int32_t {
    kFirstPage = 8801,
    kLastPage = 8803,
    kToMain = 8804,
    kToMainToo = 8805,
    kSlider = 8806,
    kText = 8807,
};
}

namespace LoadGameMenu {
enum Control : int32_t { kFirstSlot = 8901, kBack = 8909, kLoad = 8910, kLoadNote = 8911 };
}

}  // namespace MenuIds
