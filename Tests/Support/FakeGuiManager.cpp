/*
 * Logs a GUI manager's construction and destruction in FakeEngine's record.
 */
#include "Support/FakeGuiManager.h"

#include "Support/FakeEngine.h"

FakeGuiManager::FakeGuiManager()
{
    FakeEngine::Record("gui.new");
}

FakeGuiManager::~FakeGuiManager()
{
    FakeEngine::Record("gui.delete");
}
