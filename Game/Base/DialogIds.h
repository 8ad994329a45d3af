#pragma once

#include <cstdint>

// The windows of a running game (the playfield, the bottom bar, the chat area
// and the in-game dialogs), and the controls of each that the code relies on.
// "Menu.ini" gives these ids to the dialogs' templates, so they never change.
// A dialog's controls carry ids just above its own.
namespace DialogIds {

inline constexpr int32_t kBottomBar = 3000;
inline constexpr int32_t kSuspectMenu = 3100;
inline constexpr int32_t kAskSuspectDlg = 3200;
inline constexpr int32_t kSuspectInfo = 3300;
inline constexpr int32_t kWheelOChaos = 3400;
inline constexpr int32_t kTrapDlg = 3500;
inline constexpr int32_t kMopsaChaseDlg = 3700;
inline constexpr int32_t kChaseTextDlg = 3800;
inline constexpr int32_t kWheelQuestDlg = 3900;
inline constexpr int32_t kSpinFunWheelDlg = 4000;
inline constexpr int32_t kSpinChaosWheelDlg = 4100;
inline constexpr int32_t kMapDlg = 4200;
inline constexpr int32_t kEscapeDlg = 4300;
inline constexpr int32_t kAVIBack = 4400;
inline constexpr int32_t kTrapSusDlg = 4500;
inline constexpr int32_t kAskTrapDlg = 4550;
inline constexpr int32_t kSusResponse = 4600;
inline constexpr int32_t kOptionsDlg = 4650;
inline constexpr int32_t kMopsaHelpDlg = 4700;
inline constexpr int32_t kSaveGameDlg = 4750;
inline constexpr int32_t kRulesSelectionDlg = 4800;
inline constexpr int32_t kTextViewDlg = 4850;
inline constexpr int32_t kMiniLoadDlg = 4900;
inline constexpr int32_t kReallyExitDlg = 4925;
// The closing screen, a plain dialog child of kReallyExitDlg.
inline constexpr int32_t kThreeSecondScreen = 4928;
inline constexpr int32_t kLostTurnDlg = 4930;
inline constexpr int32_t kChatArea = 4940;
inline constexpr int32_t kWhoWonDlg = 4950;
inline constexpr int32_t kIsoViewWindow = 6000;

namespace UIBase {
// The close button that any in-game dialog's template may hold.
enum Control : int32_t { kCloseId = 3099 };
}  // namespace UIBase

namespace BottomBar {
enum Control : int32_t {
    kWheelButton = 3001,
    kTrapButton = 3002,
    kSuspectsButton = 3003,
    kMapButton = 3004,
    kFirstPoints = 3005,
    kClock = 3012,
    kProgress = 3013,
    kFirstPortrait = 3014,
    kFirstSnacks = 3018,
    // Hint n is the control kHintOffset + n.
    kHintOffset = 2999,
    kFirstHint = 3026,
    kLastHint = 3037,
    kQuoteHint = 3038,
    kOpenHint = 3039,
    kCloseHint = 3040,
    kMenuButton = 3041,
    kProgressBack = 3042,
    kFirstMarker = 3043,
    kFirstAreaPicture = 3052,
    kPauseOverlay = 3061,
    // The hints of the four game buttons, 35-38: button + this.
    kButtonHintOffset = 2966,
};
}

namespace SuspectMenu {
enum Control : int32_t {
    // 3101 + 3 x suspect + slot.
    kFirstClue = 3101,
    // 3119 + suspect; kAllBooks for every suspect at once.
    kFirstBook = 3119,
    kFirstCover = 3125,
    kHotSeatCaption = 3131,
    kAllBooks = 3132,
    // 3133 + suspect.
    kFirstSuspectButton = 3133,
    // The suspects' biographies, child dialogs 3139 + suspect.
    kFirstBio = 3139,
};
}

namespace SuspectBio {
enum Control : int32_t { kCloseButton = 3301 };
}

namespace AskSuspectDlg {
enum Control : int32_t {
    kLeave = 3201,
    kAskSnack = 3202,
    kAskTrapPart = 3203,
    kAskClue = 3204,
    // 3205 + suspect.
    kFirstPortrait = 3205,
};
}

namespace WheelOChaos {
enum Control : int32_t { kFirstPlayerButton = 3401, kClose = 3405, kConfirm = 3406, kFirstMark = 3407 };
}

namespace TrapDlg {
enum Control : int32_t {
    kFirstSlotButton = 3503,
    kFirstRarePicture = 3507,
    kFirstAreaButton = 3516,
    kFirstTitle = 3525,
    // The trap diagrams, child dialogs 3588 + area.
    kFirstDiagram = 3588,
    kSetTrap = 3624,
    kNoTrap = 3625,
    kTrapElsewhere = 3626,
    kCannotPayPoints = 3627,
    kCannotPayTime = 3628,
};
}

namespace DiagramDlg {
enum Control : int32_t { kFirstMark = 3597 };
}

namespace MopsaChaseDlg {
enum Control : int32_t { kStart = 3702 };
}

namespace ChaseTextDlg {
enum Control : int32_t { kFirstText = 3801, kLastText = 3805, kContinue = 3806 };
}

namespace WheelQuestDlg {
enum Control : int32_t {
    kYes = 3901,
    kNo = 3902,
    kAssignQuestion = 3903,
    kFunQuestion = 3904,
    kChaosNotice = 3905,
    kSpinButton = 3906,
    kAvoidQuestion = 3907,
};
}

namespace SpinFunWheelDlg {
enum Control : int32_t { kWheel = 4001, kPointCaption = 4002, kTimedCaption = 4003 };
}

namespace SpinChaosWheelDlg {
enum Control : int32_t { kWheel = 4101, kPointCaption = 4102, kTimedCaption = 4103 };
}

namespace MapDlg {
enum Control : int32_t {
    kFirstPlayerMarker = 4201,
    kFirstPlace = 4237,
    kFirstSuspectMarker = 4246,
    kFirstDogMarker = 4253,
    kLastMarker = 4261,
    kFirstHotSpot = 4262,
};
}

namespace EscapeDlg {
enum Control : int32_t { kQuit = 4301, kToMenu = 4302, kResume = 4303, kRules = 4304, kOptions = 4305, kSave = 4306 };
}

namespace TrapSusDlg {
enum Control : int32_t {
    kFirstSuspect = 4501,
    kCancel = 4507,
    kAccuse = 4508,
    // 4509 + 3 x suspect + clues missing.
    kFirstClueState = 4509,
};
}

namespace AskTrapDlg {
enum Control : int32_t {
    kNextPage = 4551,
    kPreviousPage = 4552,
    kFirstPortrait = 4553,
    kFirstAsk = 4559,
    kFirstMark = 4562,
    // The pages, child dialogs 4565 + area.
    kFirstPage = 4565,
    // The ask-a-suspect dialog's leave button closes this one too.
    kLeave = AskSuspectDlg::kLeave,
};
}

namespace SusResponse {
enum Control : int32_t {
    kCaption = 4601,
    kNowhere = 4602,
    // 4603 + suspect.
    kFirstPortrait = 4603,
    // 4609 + area.
    kFirstAnswer = 4609,
    kReveal = 4618,
    kDone = 4619,
    kCover = 4620,
    kGoThere = 4621,
};
}

namespace OptionsDlg {
// Each switch is a pair: its "on" button, then its "off" button.
enum Control : int32_t {
    kOk = 4651,
    kBack = 4652,
    kHelpOn = 4653,
    kShadingOn = 4655,
    kWalkingOn = 4657,
    kShadowsOn = 4659,
    kMusicSlider = 4661,
    kEffectsSlider = 4662,
};
}  // namespace OptionsDlg

namespace MopsaHelpDlg {
// Each help topic is the page control that shows it.
enum Control : int32_t {
    // No topic shown.
    kNoTopic = 4701,
    kFirstTopic = 4703,
    // The question and notice topics of the wheels, shown with their own
    // layouts.
    kFunSpinQuestion = kFirstTopic,
    kAvoidChaosQuestion = 4704,
    kChaosSpinNotice = 4705,
    kChaseGotAwayTopic = 4706,
    kChaseCaughtTopic = 4707,
    kBadEventTopic = 4708,
    kNeutralTopic = 4709,
    kChaseIntroTopic = 4710,
    kAssignQuestion = 4711,
    kSuspectTopic = 4712,
    kSuspectDoneTopic = 4713,
    // Nothing in the game asks for it.
    kSpareTopic = 4714,
    // The pages of the start of a turn, one sequence with a next button.
    kTurnPagesFirst = 4715,
    kTurnPagesLast = 4718,
    kAreaSignTopic = 4719,
    kManholeTopic = 4721,
    kTrapComponentTopic = 4722,
    kSeededObjectTopic = 4723,
    kPhantomTopic = 4724,
    kCompleteTrapTopic = 4725,
    kSnackTopic = 4727,
    kClueTopic = 4728,
    kLastTopic = kClueTopic,
    // Between the pages and the buttons; not a page.
    kNotAPage = 4729,
    kNext = 4730,
    kYes = 4731,
    kNo = 4732,
    kClose = 4733,
    kAssign = 4734,
    kOk = 4736,
    kHintsOffText = 4737,
    kHintsOffBox = 4738,
    kHintsOffMark = 4739,
    kInfoFrame = 4740,
    kQuestionFrame = 4741,
    kAssignFrame = 4742,
};
}  // namespace MopsaHelpDlg

namespace SaveGameDlg {
enum Control : int32_t { kFirstButton = 4751, kFirstEdit = 4759, kBack = 4767 };
}

namespace RulesSelectionDlg {
enum Control : int32_t { kBack = 4801, kFirstPage = 4802 };
}

namespace TextViewDlg {
enum Control : int32_t { kSlider = 4851, kClose = 4852, kBack = 4853, kFirstHeading = 4854, kFrame = 4866 };
}

namespace MiniLoadDlg {
enum Control : int32_t { kFirstPicture = 4901 };
}

namespace ReallyExitDlg {
enum Control : int32_t { kConfirm = 4926, kQuitText = 4929, kMenuText = 4930 };
}

namespace ChatArea {
enum Control : int32_t { kInputId = 4941, kFirstLineId = 4942 };
}

namespace WhoWonDlg {
enum Control : int32_t { kName = 4951, kFirstPicture = 4952 };
}

}  // namespace DialogIds
