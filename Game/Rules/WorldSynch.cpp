/*
 * Carries the state that machines of a network game must share at the end of a turn, as one byte
 * stream without tags or lengths of its own between the pieces. MultiplayerSave appends the pieces
 * to m_SynchStream, and MultiplayerLoad reads them back, applies them and empties that stream.
 * SynchStreamParses walks the same pieces in a private copy and changes no game state.
 * WriteSynchPieces and ReadSynchPieces must keep the same order: random state, seat, player,
 * seeding, suspects, chaos flags, pending area.
 */
#include <array>

#include "AI/WorldPlayer.h"
#include "AI/WorldSuspect.h"
#include "Rules/SavedPiece.h"
#include "Rules/World.h"
#include "Sys/NSysLog.h"
#include "Sys/NSysMemFile.h"

namespace {

// The end_turn packet carries this much of the stream.
constexpr uint32_t kPacketSynchBytes = 10240;

// The two tail messages also serve the head of the stream, the random state and the seat, so a
// tail failure can lie at either end.
constexpr const char* kSavePlayer = "Couldn't SAVE Player_AI data!\n";
constexpr const char* kSaveSeeding = "Couldn't SAVE AreaSeeding data!\n";
constexpr const char* kSaveSuspect = "Couldn't SAVE Suspect_AI data!\n";
constexpr const char* kSaveTail = "Couldn't SAVE the synch stream!\n";
constexpr const char* kLoadPlayer = "Couldn't LOAD Player_AI data!\n";
constexpr const char* kLoadSeeding = "Couldn't LOAD AreaSeeding data!\n";
constexpr const char* kLoadSuspect = "Couldn't LOAD Suspect_AI data!\n";
constexpr const char* kLoadTail = "Couldn't LOAD the synch stream!\n";

}  // namespace

bool World::MultiplayerSave()
{
    NSysMemFile& file = m_SynchStream;
    file.Seek(0, NSysFile::end);
    const int32_t seat = CurrentPlayer() ? CurrentPlayerIndex() : kNoPlayer;
    NSysLog("Saved MultiplayerSave with idum of %d\n", static_cast<int32_t>(m_services.random.State()));
    if (seat == kNoPlayer)
        NSysLog("Saving out MultiplayerSave with no current player??\n");
    else
        NSysLog("Saving out MultiplayerSave for player %d\n", seat);
    // A failure leaves the part already written in m_SynchStream and the pending pick as it was;
    // SynchTurnEnd cuts the stream back to nothing in that case.
    if (!WriteSynchPieces(file, seat))
        return false;
    if (file.GetFileSize() > kPacketSynchBytes)
        NSysLog("ERROR: synch stream of %u bytes does not fit the end_turn packet's %u\n", file.GetFileSize(),
                kPacketSynchBytes);
    ClearPendingPick();
    return true;
}

bool World::WriteSynchPieces(NSysFile& file, int32_t seat)
{
    // With no current player this stays null and the player piece is left out. The reader makes
    // the same choice from the seat, so both sides agree on where the seeding begins.
    WorldPlayer* player = seat >= 0 && seat < kSeats ? m_cast.players[static_cast<size_t>(seat)] : nullptr;
    if (!SavedPiece::Run(kSaveTail, [&] {
            return SavedPiece::WriteU32(file, m_services.random.State()) &&
                   SavedPiece::WriteU32(file, static_cast<uint32_t>(seat));
        }))
        return false;
    if (player && !SavedPiece::Run(kSavePlayer, [&] { return player->WriteSynch(file); }))
        return false;
    if (!SavedPiece::Run(kSaveSeeding, [&] { return m_AreaSeeding.WriteSynch(file, seat); }))
        return false;
    for (WorldSuspect* suspect : m_cast.suspects) {
        // A missing suspect fails the whole write, whereas a missing player is merely skipped.
        if (!SavedPiece::Run(kSaveSuspect, [&] { return suspect && suspect->WriteSynch(file); }))
            return false;
    }
    return SavedPiece::Run(kSaveTail, [&] {
        // The flags carry no seat number: with players in seats 0 and 2 only, two bytes are
        // written, and the reader puts them in chaos[0] and chaos[2]. Both machines must therefore
        // have the same seats filled.
        for (WorldPlayer* existing : m_cast.players) {
            if (existing && !SavedPiece::WriteI8(file, existing->IsChaosSpinPending() ? 1 : 0))
                return false;
        }
        return SavedPiece::WriteU32(file, static_cast<uint32_t>(m_turn.pendingArea));
    });
}

// Reads what WriteSynchPieces wrote, and fails unless the stored seat equals the given one. With
// apply false each piece is only checked. With apply true the player, seeding and suspects take
// their data as they are reached, so a later failure leaves them half changed and the caller must
// restore them.
bool World::ReadSynchPieces(NSysFile& file, int32_t seat, bool apply)
{
    // The fields of the controller's own are read whole and applied last.
    uint32_t idum = 0;
    uint32_t index = 0;
    if (!SavedPiece::Run(kLoadTail, [&] {
            return SavedPiece::ReadU32(file, idum) && SavedPiece::ReadU32(file, index) &&
                   static_cast<int32_t>(index) == seat;
        }))
        return false;
    WorldPlayer* player = seat >= 0 && seat < kSeats ? m_cast.players[static_cast<size_t>(seat)] : nullptr;
    if (player &&
        !SavedPiece::Run(kLoadPlayer, [&] { return apply ? player->ReadSynch(file) : player->CheckSynch(file); }))
        return false;
    if (!SavedPiece::Run(kLoadSeeding, [&] {
            return apply ? m_AreaSeeding.ReadSynch(file, seat) : m_AreaSeeding.CheckSynch(file, seat);
        }))
        return false;
    for (WorldSuspect* suspect : m_cast.suspects) {
        if (!SavedPiece::Run(kLoadSuspect,
                             [&] { return suspect && (apply ? suspect->ReadSynch(file) : suspect->CheckSynch(file)); }))
            return false;
    }
    std::array<int8_t, kSeats> chaos{};
    uint32_t pendingArea = 0;
    if (!SavedPiece::Run(kLoadTail, [&] {
            for (size_t i = 0; i < chaos.size(); ++i) {
                if (m_cast.players[i] && !SavedPiece::ReadI8(file, chaos[i]))
                    return false;
            }
            if (!SavedPiece::ReadU32(file, pendingArea))
                return false;
            // The range is tested before anything of the controller's own changes: a received area
            // of 9 fails here, with the old seed and pending area still in place.
            const auto area = static_cast<int32_t>(pendingArea);
            return IsAreaOrNone(area);
        }))
        return false;
    if (!apply)
        return true;

    // No step from here on can fail, so the seed, the chaos flags and the pending area change
    // together or not at all.
    AdoptSeed(idum);
    for (int32_t i = 0; i < kSeats; ++i) {
        WorldPlayer* existing = m_cast.players[static_cast<size_t>(i)];
        const int8_t received = chaos[static_cast<size_t>(i)];
        if (!existing || received == (existing->IsChaosSpinPending() ? 1 : 0))
            continue;
        NSysLog("SYNCH: Chaos wheel spin for player %d was out of synch -- now is %d\n", i, received);
        if (received == 0)
            existing->ClearChaosSpinPending();
    }
    m_turn.pendingArea = static_cast<int32_t>(pendingArea);
    return true;
}

bool World::SynchStreamParses(const std::vector<uint8_t>& bytes)
{
    NSysMemFile stream;
    if (!bytes.empty())
        stream.Write(bytes.data(), static_cast<uint32_t>(bytes.size()));
    // The write leaves the position at the end, and the head is read from the start. It is rewound
    // again below because ReadSynchPieces reads the head itself.
    stream.Seek(0, NSysFile::begin);
    uint32_t idum = 0;
    uint32_t index = kNoPlayer;
    if (!SavedPiece::ReadU32(stream, idum) || !SavedPiece::ReadU32(stream, index))
        return false;
    // The turn owner writes the stream of the current player.
    const int32_t seat = CurrentPlayer() ? CurrentPlayerIndex() : kNoPlayer;
    if (static_cast<int32_t>(index) != seat)
        return false;
    stream.Seek(0, NSysFile::begin);
    // The packet pads the stream to its fixed size: what follows it is not read.
    return ReadSynchPieces(stream, seat, false);
}

bool World::MultiplayerLoad()
{
    NSysMemFile& stream = m_SynchStream;
    stream.Seek(0, NSysFile::begin);
    uint32_t idum = 0;
    uint32_t index = kNoPlayer;
    const bool headed = SavedPiece::ReadU32(stream, idum) && SavedPiece::ReadU32(stream, index);
    const auto seat = static_cast<int32_t>(index);
    bool applied = false;
    if (headed) {
        NSysLog("MultiplayerLoad set idum to %d\n", static_cast<int32_t>(idum));
        NSysLog("MultiplayerLoad for player %d\n", seat);
    }
    // A seat that names a player, or none.
    if (headed && (seat == kNoPlayer || (seat >= 0 && seat < kSeats && m_cast.players[static_cast<size_t>(seat)]))) {
        // This machine's own values of the same pieces, to go back to when
        // the stream turns out bad half-way.
        NSysMemFile own;
        // The copy is written for the stream's seat, not for this machine's current player, so
        // that it holds the same player's piece and passes the seat check when read back. If it
        // cannot be written, nothing is applied.
        if (WriteSynchPieces(own, seat)) {
            stream.Seek(0, NSysFile::begin);
            applied = ReadSynchPieces(stream, seat, true);
            if (!applied) {
                own.Seek(0, NSysFile::begin);
                // Written here a moment ago: it reads back unless a piece
                // reader is at fault, which the log then shows.
                if (!ReadSynchPieces(own, seat, true))
                    NSysLog("ERROR: the own synch pieces of player %d could not be put back\n", seat);
            }
        }
    }
    if (!applied)
        NSysLog("NET ERROR: bad synch stream for player %d, ignored\n", seat);

    // Emptied whether or not it was applied, since MultiplayerSave appends at the end and would
    // otherwise put the next turn's pieces behind these.
    stream.SetLength(0);
    stream.Seek(0, NSysFile::begin);
    Realign();
    return applied;
}

// Drops what this machine still had under way, also after a refused stream. A busy queue or a
// suspect still marked as reached would make RunTurnPhase return before it gets to the engine's
// state.
void World::Realign()
{
    m_actions.queue.clear();
    m_flags.moveLock = false;
    m_chase.running = false;
    m_turn.suspectReached = false;
    ClearPendingPick();
    m_actions.started = false;
    m_actions.playingSound = QueuedAction::kNoSound;
    m_flags.dialogOpen = false;
    m_flags.mpWindowOpen = false;
}
