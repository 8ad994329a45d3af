/*
 * Makes presenters through one replaceable factory, falling back to SDL's when it is empty.
 */
#include "Plat/PlatPresenter.h"

#include "Plat/PlatSdlPresenter.h"

namespace {

PlatPresenter::Factory& CurrentFactory()
{
    // Built on first use, so it is ready even for a caller running during static initialisation.
    static PlatPresenter::Factory factory;
    return factory;
}

}  // namespace

std::unique_ptr<PlatPresenter> PlatPresenter::Create()
{
    const Factory& factory = CurrentFactory();
    if (factory)
        return factory();
    return std::make_unique<PlatSdlPresenter>();
}

PlatPresenter::Factory PlatPresenter::SetFactory(Factory factory)
{
    Factory previous = std::move(CurrentFactory());
    CurrentFactory() = std::move(factory);
    return previous;
}
