/*
 * Answers a brain's questions from plain members while logging the calls, and stores its piece
 * through PieceFile so that a saved state can be loaded back.
 */
#include "Support/FakeBrain.h"

#include <vector>

#include "AI/PieceFile.h"
#include "Plat/PlatByteReader.h"
#include "Plat/PlatByteWriter.h"

bool FakeBrain::WantsFunWheel()
{
    calls.push_back("WantsFunWheel");
    return wantsFunWheel;
}

int32_t FakeBrain::ChaosTarget()
{
    calls.push_back("ChaosTarget");
    return chaosTarget;
}

void FakeBrain::OnWrongAccusation(uint8_t value)
{
    calls.push_back("OnWrongAccusation " + std::to_string(value));
}

bool FakeBrain::Save(NSysFile& file)
{
    PlatByteWriter out;
    out.I32(state);
    return PieceFile::Write(file, out);
}

bool FakeBrain::Load(NSysFile& file)
{
    std::vector<uint8_t> bytes;
    if (!PieceFile::Read(file, sizeof(int32_t), bytes))
        return false;
    const int32_t read = PlatByteReader(bytes).I32();
    // Both checks come before state is assigned, so a failed load keeps the old value; 0 is
    // accepted, -1 is refused.
    if (read < 0)
        return false;
    state = read;
    return true;
}

void FakeBrain::RecordChaosAssigner(int32_t seat)
{
    calls.push_back("RecordChaosAssigner " + std::to_string(seat));
}
