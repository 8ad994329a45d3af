/*
 * Mixes two computer players by chance: each decision draws once and is handed whole to the easy
 * or the smart part. Both parts are kept on the same player and engine, so either can take over at
 * any decision. Without a player the decisions return a neutral answer and use up no draw. Saving
 * joins the two parts' pieces into one, easy first, and loading expects that order.
 */
#include "AI/MediumBrain.h"

#include <vector>

#include "AI/BrainPlayer.h"
#include "AI/PieceFile.h"
#include "AI/Player_AI.h"
#include "AI/SharedRandom.h"
#include "Base/GameCounts.h"
#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"
#include "Sys/NSysLog.h"

// Uses m_player unchecked, so every caller tests it first. Each call takes a number from the
// player's random source; calling it twice for one decision would shift later draws.
bool MediumBrain::ChoosesEasy()
{
    return m_player->Random().DrawTen() < 5;
}

bool MediumBrain::WantsFunWheel()
{
    if (!m_player)
        return false;
    return ChoosesEasy() ? m_easy.WantsFunWheel() : m_smart.WantsFunWheel();
}

bool MediumBrain::SpendsSnackOnChaos()
{
    if (!m_player)
        return false;
    return ChoosesEasy() ? m_easy.SpendsSnackOnChaos() : m_smart.SpendsSnackOnChaos();
}

bool MediumBrain::SnackPolicy()
{
    if (!m_player)
        return false;
    return ChoosesEasy() ? m_easy.SnackPolicy() : m_smart.SnackPolicy();
}

int32_t MediumBrain::ChaosTarget()
{
    if (!m_player)
        return kNoPlayer;
    return ChoosesEasy() ? m_easy.ChaosTarget() : m_smart.ChaosTarget();
}

void MediumBrain::ThinkPoints()
{
    Think(false);
}

void MediumBrain::ThinkTime()
{
    Think(true);
}

void MediumBrain::Think(bool timed)
{
    if (!m_player)
        return;
    const char* name = BrainPlayer::PlayerName(m_player->Slot());
    if (ChoosesEasy()) {
        NSysLog("***** %s is doing an easy think.\n", name);
        timed ? m_easy.ThinkTime() : m_easy.ThinkPoints();
    } else {
        NSysLog("***** %s is doing a smart think.\n", name);
        timed ? m_smart.ThinkTime() : m_smart.ThinkPoints();
    }
}

void MediumBrain::SetPlayer(Player_AI* player)
{
    SetBrainPlayer(player);
}

void MediumBrain::SetBrainPlayer(BrainPlayer* player)
{
    m_player = player;
    m_easy.SetBrainPlayer(player);
    m_smart.SetBrainPlayer(player);
}

void MediumBrain::SetEngine(TurnState* engine)
{
    m_easy.SetEngine(engine);
    m_smart.SetEngine(engine);
}

bool MediumBrain::Save(NSysFile& file)
{
    PlatByteWriter out;
    WritePiece(out);
    return PieceFile::Write(file, out);
}

bool MediumBrain::Load(NSysFile& file)
{
    std::vector<uint8_t> bytes;
    if (!PieceFile::Read(file, kPieceSize, bytes))
        return false;
    PlatByteReader in(bytes);
    return ReadAndApply(in);
}

void MediumBrain::WritePiece(PlatByteWriter& out) const
{
    m_easy.WritePiece(out);
    m_smart.WritePiece(out);
}

// Both pieces are read into locals before either part changes, so a bad smart piece also leaves
// the easy counters as they were. The reading order must match WritePiece.
bool MediumBrain::ReadAndApply(PlatByteReader& in)
{
    EasyBrain::Counters counters;
    uint8_t accused = 0;
    if (!EasyBrain::ReadPiece(in, counters) || !SmartBrain::ReadPiece(in, accused))
        return false;
    m_easy.SetCounters(counters);
    m_smart.ApplyPiece(accused);
    return true;
}
