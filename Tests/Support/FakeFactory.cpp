/*
 * Adds an event to FakeEngine's list when a factory is made or destroyed.
 */
#include "Support/FakeFactory.h"

#include "Support/FakeEngine.h"

FakeFactory::FakeFactory()
{
    FakeEngine::Record("factory.new");
}

FakeFactory::~FakeFactory()
{
    FakeEngine::Record("factory.delete");
}
