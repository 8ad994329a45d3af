/*
 * Logs cursor calls and destruction in FakeEngine's shared event list, telling a null interface
 * apart in Bind.
 */
#include "Support/FakeCursor.h"

#include "Support/FakeEngine.h"

FakeCursor::~FakeCursor()
{
    FakeEngine::Record("cursor.delete");
}

void FakeCursor::Bind(NSysObject* videoInterface)
{
    FakeEngine::Record(videoInterface ? "cursor.Bind" : "cursor.Bind null");
}

void FakeCursor::ClearImage()
{
    FakeEngine::Record("cursor.ClearImage");
}
