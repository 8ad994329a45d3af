/*
 * Drives one GameMachine frame by frame from a fake clock and gathers what it does in a
 * GameRecord. Start or Load sets the seat to compare with; after that, Frame sees a turn's end as
 * a change of the current seat. Play and PlayTurns only repeat Frame under a bound.
 */
#include "Support/HeadlessGame.h"

#include "Rules/World.h"

HeadlessGame::HeadlessGame(Types types, Interface face)
    : m_park(face == Interface::real ? ParkFolder::kGameParts | SamplePark::kInterface : ParkFolder::kGameParts),
      m_real(face == Interface::real ? std::make_unique<RealUi>(m_park.Folder().HostPath("UI")) : nullptr),
      m_machine(types == Types::packs ? m_park.Types() : static_cast<ObjectTypeSource&>(m_park.Catalog()))
{
    m_machine.UseInterface(m_real.get());
}

void HeadlessGame::Start(const GameSetup& gameSetup)
{
    m_gameSetup = gameSetup;
    m_machine.NewGame(gameSetup);
    m_seat = m_machine.CurrentSeat();
    TakeLog();
}

bool HeadlessGame::Frame()
{
    // The clock moves first, so the machine's frame sees 16 ms gone by.
    m_clock.Advance(kFrameMs);
    ++m_frames;
    const bool playing = m_machine.Frame();
    TakeLog();
    if (!playing) {
        m_record.End(m_frames, "game over");
        return false;
    }
    const int32_t seat = m_machine.CurrentSeat();
    if (seat != m_seat) {
        // m_seat still names the seat whose turn ended. The frame's log was taken above, so it
        // stands before the turn's line; the lines logged by the save come after it.
        m_record.TurnEnd(m_frames, m_seat, SaveNow(kRecordSlot));
        TakeLog();
        m_seat = seat;
    }
    // After the end of turn's save: a click goes into the next frame.
    if (m_person)
        m_person->Act(m_machine.GetWorld());
    return true;
}

bool HeadlessGame::Play(int64_t maxFrames)
{
    for (int64_t frame = 0; frame < maxFrames; ++frame) {
        if (!Frame())
            return true;
    }
    m_record.End(m_frames, "stalled");
    return false;
}

bool HeadlessGame::PlayTurns(int32_t turns, int64_t maxFrames)
{
    // The goal counts from the turns already recorded: with 3 ended, 2 more means 5.
    const int32_t goal = m_record.TurnEnds() + turns;
    for (int64_t frame = 0; frame < maxFrames; ++frame) {
        if (!Frame())
            return false;
        if (m_record.TurnEnds() >= goal)
            return true;
    }
    m_record.End(m_frames, "stalled");
    return false;
}

bool HeadlessGame::Load(int32_t slot)
{
    const bool loaded = m_machine.LoadGame(slot);
    // Taken anew so that the first frame after a load does not record a turn's end for the former
    // game's seat.
    m_seat = m_machine.CurrentSeat();
    TakeLog();
    return loaded;
}

std::vector<uint8_t> HeadlessGame::SaveNow(int32_t slot)
{
    if (!m_machine.Playing() || !m_machine.GetWorld().SaveGame(slot, "Record"))
        return {};
    return SavedBytes(slot);
}

std::vector<uint8_t> HeadlessGame::SavedBytes(int32_t slot) const
{
    const std::string name = "SaveGames/Game" + std::to_string(slot) + ".ssg";
    const std::string text = m_park.Folder().ReadFile(name);
    return {text.begin(), text.end()};
}

std::string HeadlessGame::Failure() const
{
    return m_gameSetup.Describe() + ", " + std::to_string(m_frames) + " frames; the last lines:\n" + m_record.Last(50);
}

void HeadlessGame::TakeLog()
{
    m_record.Log(m_log.Take());
}
