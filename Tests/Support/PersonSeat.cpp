#include "Support/PersonSeat.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <vector>

#include "AI/GameUi.h"
#include "AI/SeededSpot.h"
#include "AI/WorldPlayer.h"
#include "Base/DialogIds.h"
#include "Gui/NGuiWindow.h"
#include "Rules/ChaseSequence.h"
#include "Rules/TurnEngine.h"
#include "Rules/World.h"
#include "Support/RealUi.h"
#include "Support/SaveReplay.h"
#include "World/ApproxDistance.h"
#include "World/RufkinObject.h"

namespace {

// A person looks before each click, and takes longer over a lit tile.
constexpr int32_t kThinkFrames = 12;
constexpr int32_t kTileFrames = 40;
// The pick's boxes stand on the object's footprint: search upwards from
// the footprint's centre for a point the pick finds.
constexpr int32_t kProbeHeight = 64;
constexpr int32_t kProbeStep = 4;
// Above the bottom bar.
constexpr int32_t kPlayfieldBottom = 424;

// What the person goes for, click after click: mostly objects, now and then
// the suspect, a piece, the floor, a sign or the manhole.
enum class Aim { object, suspect, piece, floor, sign, manhole };
constexpr std::array kAims{Aim::object, Aim::suspect, Aim::object, Aim::floor,  Aim::piece,
                           Aim::object, Aim::sign,    Aim::floor,  Aim::object, Aim::manhole};
// Steps from the player, in screen pixels, of the floor clicks.
constexpr std::array<GamePoint, 5> kFloorSteps{{{-120, 40}, {100, 60}, {80, -70}, {-90, -50}, {0, 110}}};
// A floor click's length, in screen pixels, towards a part not yet tried.
constexpr int32_t kHeadStep = 110;
// Every pick a person goes for.
constexpr std::initializer_list<int32_t> kAnyPick{
    World::kCursorUnopened, World::kPickSuspect,  World::kCursorRarePiece, World::kCursorCommonPiece,
    World::kPickRedHerring, World::kPickAreaSign, World::kPickManhole};
// One chase in this many is answered wrong at its first tile.
constexpr int32_t kWrongChase = 3;
// A person reads a dialog for a second and a half before answering it.
constexpr int32_t kReadFrames = 90;

// How a person answers each dialog: its confirmation whenever that takes
// clicks (a choice made), else one of its choices that does, in turn from
// one answer to the next. Dialogs not listed, and those whose buttons take
// no click, a person closes by their close button or leaves to close
// themselves (a wheel's spin, a lost turn's notice, the films).
struct Answers {
    int32_t dialog;
    int32_t confirm;
    std::array<int32_t, 4> choices;
};
constexpr std::array kAnswers{
    Answers{DialogIds::kAskSuspectDlg,
            0,
            {DialogIds::AskSuspectDlg::kLeave, DialogIds::AskSuspectDlg::kAskClue, DialogIds::AskSuspectDlg::kLeave,
             DialogIds::AskSuspectDlg::kAskSnack}},
    Answers{DialogIds::kSusResponse,
            0,
            {DialogIds::SusResponse::kDone, DialogIds::SusResponse::kReveal, DialogIds::SusResponse::kDone,
             DialogIds::SusResponse::kGoThere}},
    Answers{DialogIds::kAskTrapDlg,
            0,
            {DialogIds::AskTrapDlg::kFirstAsk, DialogIds::AskTrapDlg::kLeave, DialogIds::AskTrapDlg::kFirstAsk + 1,
             DialogIds::AskTrapDlg::kLeave}},
    Answers{DialogIds::kWheelQuestDlg,
            DialogIds::WheelQuestDlg::kSpinButton,
            {DialogIds::WheelQuestDlg::kYes, DialogIds::WheelQuestDlg::kNo, DialogIds::WheelQuestDlg::kNo,
             DialogIds::WheelQuestDlg::kYes}},
    Answers{DialogIds::kWheelOChaos,
            DialogIds::WheelOChaos::kConfirm,
            {DialogIds::WheelOChaos::kFirstPlayerButton + 1, DialogIds::WheelOChaos::kFirstPlayerButton + 2,
             DialogIds::WheelOChaos::kFirstPlayerButton + 3, DialogIds::WheelOChaos::kFirstPlayerButton}},
    Answers{DialogIds::kMopsaChaseDlg, DialogIds::MopsaChaseDlg::kStart, {}},
    Answers{DialogIds::kChaseTextDlg, DialogIds::ChaseTextDlg::kContinue, {}},
};

}  // namespace

void PersonSeat::Click(World& world, GamePoint screen)
{
    if (m_real)
        m_real->Click(screen.x, screen.y);
    else
        world.ClickAt(1, screen.x, screen.y);
}

bool PersonSeat::Answer()
{
    const int32_t dialog = m_real ? m_real->CurrentDialogId() : 0;
    if (dialog == 0) {
        m_turn.readFrames = 0;
        return false;
    }
    if (++m_turn.readFrames < kReadFrames)
        return true;
    m_turn.readFrames = 0;
    const NGuiWindow* button = nullptr;
    const auto answers = std::find_if(kAnswers.begin(), kAnswers.end(),
                                      [dialog](const Answers& answer) { return answer.dialog == dialog; });
    if (answers == kAnswers.end()) {
        button = RealUi::ClickableControl(DialogIds::UIBase::kCloseId);
    } else {
        button = answers->confirm != 0 ? RealUi::ClickableControl(answers->confirm) : nullptr;
        for (size_t choice = 0; !button && choice < answers->choices.size(); ++choice) {
            const int32_t id =
                answers->choices[(static_cast<size_t>(m_turn.answers) + choice) % answers->choices.size()];
            button = id != 0 ? RealUi::ClickableControl(id) : nullptr;
        }
    }
    ++m_turn.answers;
    if (button) {
        const NGfxRect rect = button->GetVisibleScreenRect();
        m_real->Click(rect.left + int32_t(rect.Width()) / 2, rect.top + int32_t(rect.Height()) / 2);
    }
    return true;
}

void PersonSeat::Act(World& world)
{
    WorldPlayer* player = world.CurrentPlayer();
    if (!player || world.CurrentPlayerIndex() != m_seat) {
        m_turn = {};
        return;
    }
    if (Answer())
        return;
    if (world.IsChaseRunning()) {
        Chase(world);
        return;
    }
    m_turn.chaseClicks = 0;
    m_turn.chaseFrames = 0;
    const TurnEngine* engine = world.Engine();
    const bool ready = engine && engine->State() == TurnEngine::stateWaiting && !world.Services().ui.DialogCurrent() &&
                       player->MotionState() != PlayerWalk::kWalking && !world.PickPending();
    if (!ready) {
        m_turn.readyFrames = 0;
        return;
    }
    if (++m_turn.readyFrames < kThinkFrames)
        return;
    m_turn.readyFrames = 0;

    // A click that came to nothing (a walk cut short, a piece refused) a
    // person tries again once nothing else is left.
    if (!Nearest(world, kAnyPick, false) && !Unseen(world))
        m_turn.tried.clear();
    std::optional<Target> target;
    if (SaveReplay::PhantomShowing(world))
        target = Nearest(world, {World::kCursorUnopened}, true);
    for (size_t turn = 0; !target && turn < kAims.size(); ++turn) {
        switch (kAims[(static_cast<size_t>(m_turn.clicks) + turn) % kAims.size()]) {
        case Aim::object:
            target = Nearest(world, {World::kCursorUnopened}, false);
            break;
        case Aim::suspect:
            target = Nearest(world, {World::kPickSuspect}, false);
            break;
        case Aim::piece:
            target =
                Nearest(world, {World::kCursorRarePiece, World::kCursorCommonPiece, World::kPickRedHerring}, false);
            break;
        case Aim::sign:
            target = Nearest(world, {World::kPickAreaSign}, false);
            break;
        case Aim::manhole:
            target = Nearest(world, {World::kPickManhole}, false);
            break;
        case Aim::floor:
            if (const std::optional<GamePoint> floor = Floor(world))
                target = Target{{world.GetCurrentArea(), SIZE_MAX}, *floor};
            break;
        }
    }
    ++m_turn.clicks;
    if (!target)
        return;
    m_turn.tried.insert(target->key);
    Click(world, target->point);
}

void PersonSeat::Chase(World& world)
{
    const auto* chase = dynamic_cast<const ChaseSequence*>(world.Chase());
    if (!chase || chase->GetState() != ChaseSequence::stateAnswer || chase->IsShowing() ||
        ++m_turn.chaseFrames < kTileFrames)
        return;
    m_turn.chaseFrames = 0;
    if (m_turn.chaseClicks >= ChaseSequence::kTiles)
        return;
    const ChaseSequence::Tile& tile = chase->Tiles()[static_cast<size_t>(m_turn.chaseClicks)];
    // The tile's middle, in the world. Some chases a person gets wrong: by
    // the turn's clicks, since the tiles come from the presentation's draws,
    // which a load does not take up where they were.
    GamePoint3 at{tile.at.x - ChaseSequence::kCell / 2, tile.at.y - ChaseSequence::kCell / 2, 0};
    if (m_turn.chaseClicks == 0 && m_turn.clicks % kWrongChase == 0)
        at = {at.x + 4 * ChaseSequence::kCell, at.y + 4 * ChaseSequence::kCell, 0};
    ++m_turn.chaseClicks;
    const PlatRect& visible = world.VisibleRect();
    Click(world, {at.x - at.y - visible.left, (at.x + at.y) / 2 - visible.top});
}

std::optional<PersonSeat::Target> PersonSeat::Nearest(World& world, std::initializer_list<int32_t> kinds,
                                                      bool spawnOnly) const
{
    const RufkinObject& self = *world.CurrentPlayer()->Object();
    const PlatRect& view = world.ViewRect();
    const PlatRect& visible = world.VisibleRect();
    const int32_t area = world.GetCurrentArea();
    const std::vector<RufkinObject*>& pickables = world.AreaLists().pickables;
    const std::vector<RufkinObject*>& objects = world.InteractiveObjects();
    std::optional<Target> best;
    int64_t bestDistance = 0;
    for (size_t i = 0; i < pickables.size(); ++i) {
        const RufkinObject* object = pickables[i];
        if (!object || m_turn.tried.contains({area, i}) || !world.IsInView(*object))
            continue;
        if (spawnOnly) {
            const auto slot = std::find(objects.begin(), objects.end(), object);
            if (slot == objects.end() ||
                world.Seeding().Spot(m_seat, area, static_cast<int32_t>(slot - objects.begin())).kind !=
                    SeededSpot::kindVillainSpawn)
                continue;
        }
        const GamePoint foot = world.ScreenOriginFor(object, 0, 0);
        const int32_t x = foot.x - visible.left;
        for (int32_t up = 0; up <= kProbeHeight; up += kProbeStep) {
            const int32_t y = foot.y - visible.top - up;
            if (x < view.left || x >= view.right || y < view.top || y >= std::min(view.bottom, kPlayfieldBottom))
                continue;
            const int32_t kind = world.PickKindAt(GamePoint{x, y});
            if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end())
                continue;
            const int64_t distance = ApproxDistance(self.GetX(), self.GetY(), object->GetX(), object->GetY());
            if (!best || distance < bestDistance) {
                best = Target{{area, i}, GamePoint{x, y}};
                bestDistance = distance;
            }
            break;
        }
    }
    return best;
}

bool PersonSeat::OnPlayfield(World& world, const RufkinObject& object)
{
    const PlatRect& view = world.ViewRect();
    const PlatRect& visible = world.VisibleRect();
    const GamePoint foot = world.ScreenOriginFor(&object, 0, 0);
    const int32_t x = foot.x - visible.left;
    const int32_t y = foot.y - visible.top;
    return x >= view.left && x < view.right && y >= view.top &&
           y - kProbeHeight < std::min(view.bottom, kPlayfieldBottom);
}

const RufkinObject* PersonSeat::Unseen(World& world)
{
    const RufkinObject& self = *world.CurrentPlayer()->Object();
    const int32_t area = world.GetCurrentArea();
    const std::vector<RufkinObject*>& pickables = world.AreaLists().pickables;
    const auto unseen = [&](size_t i) {
        return i < pickables.size() && pickables[i] && !m_turn.tried.contains({area, i}) &&
               !OnPlayfield(world, *pickables[i]);
    };
    // One goal until it is reached, which ticks it off: the nearest changes
    // on the way.
    if (m_turn.heading.first == area) {
        if (unseen(m_turn.heading.second))
            return pickables[m_turn.heading.second];
        m_turn.tried.insert(m_turn.heading);
        m_turn.heading = {-1, 0};
    }
    const RufkinObject* nearest = nullptr;
    int64_t nearestDistance = 0;
    for (size_t i = 0; i < pickables.size(); ++i) {
        if (!unseen(i))
            continue;
        const RufkinObject* object = pickables[i];
        const int64_t distance = ApproxDistance(self.GetX(), self.GetY(), object->GetX(), object->GetY());
        if (!nearest || distance < nearestDistance) {
            nearest = object;
            nearestDistance = distance;
            m_turn.heading = {area, i};
        }
    }
    return nearest;
}

std::optional<GamePoint> PersonSeat::Floor(World& world)
{
    const PlatRect& view = world.ViewRect();
    const PlatRect& visible = world.VisibleRect();
    const RufkinObject* player = world.CurrentPlayer()->Object();
    const GamePoint self = world.ScreenOriginFor(player, 0, 0);
    GamePoint step = kFloorSteps[static_cast<size_t>(m_turn.clicks) % kFloorSteps.size()];
    // With nothing left to try in view, a person heads for the nearest part
    // of the area not yet tried rather than wander off from it.
    const RufkinObject* goal = Unseen(world);
    if (goal && !Nearest(world, kAnyPick, false)) {
        const GamePoint there = world.ScreenOriginFor(goal, 0, 0);
        const int32_t dx = there.x - self.x;
        const int32_t dy = there.y - self.y;
        const int32_t longest = std::max({std::abs(dx), std::abs(dy), 1});
        step = {dx * kHeadStep / longest, dy * kHeadStep / longest};
    }
    const GamePoint point{self.x - visible.left + step.x, self.y - visible.top + step.y};
    if (point.x < view.left || point.x >= view.right || point.y < view.top ||
        point.y >= std::min(view.bottom, kPlayfieldBottom))
        return std::nullopt;
    return point;
}
