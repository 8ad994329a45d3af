/*
 * Logs each display order as a name and a number, mostly through Record, and keeps no other state
 * from them.
 */
#include "Support/FakeTurnDisplay.h"

void FakeTurnDisplay::SelectPortrait(int32_t seat)
{
    Record("SelectPortrait", seat);
}

void FakeTurnDisplay::SetMovePoints(int32_t points)
{
    Record("SetMovePoints", points);
}

void FakeTurnDisplay::HideMovePoints(bool hide)
{
    // The bool converts to int32_t, so the line ends in 1 or 0.
    Record("HideMovePoints", hide);
}

void FakeTurnDisplay::SetSnackCount(int32_t snacks)
{
    Record("SetSnackCount", snacks);
}

void FakeTurnDisplay::ShowHint(int32_t hint)
{
    Record("ShowHint", hint);
}

void FakeTurnDisplay::SetPaused(bool paused)
{
    Record("SetPaused", paused);
}

void FakeTurnDisplay::ShowTurnClock()
{
    // There is no value to log, so this goes around Record and the line is the bare name.
    calls.emplace_back("ShowTurnClock");
}

void FakeTurnDisplay::ShowClockFrame(int32_t frame)
{
    Record("ShowClockFrame", frame);
}

void FakeTurnDisplay::Record(const char* name, int32_t value)
{
    calls.push_back(std::string(name) + ' ' + std::to_string(value));
}

void FakeTurnDisplay::SetProgress(int32_t seconds)
{
    Record("SetProgress", seconds);
}
