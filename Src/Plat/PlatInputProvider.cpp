/*
 * Makes input libraries through a replaceable maker, or SDL's when none is installed; the maker
 * has no lock, so installing one must not overlap a call to Make.
 */
#include "Plat/PlatInputProvider.h"

#include <utility>

#include "Plat/PlatSdlInputProvider.h"

namespace {

PlatInputProvider::Factory& InstalledFactory()
{
    static PlatInputProvider::Factory factory;
    return factory;
}

}  // namespace

std::unique_ptr<PlatInputProvider> PlatInputProvider::Make()
{
    const Factory& factory = InstalledFactory();
    if (factory)
        return factory();
    return std::make_unique<PlatSdlInputProvider>();
}

PlatInputProvider::Factory PlatInputProvider::SetFactory(Factory factory)
{
    return std::exchange(InstalledFactory(), std::move(factory));
}
