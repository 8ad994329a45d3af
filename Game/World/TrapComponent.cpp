/*
 * Makes the object selectable on joining the world and picks its voice sample.
 */
#include "World/TrapComponent.h"

#include "Sys/NSysRand.h"

void TrapComponent::OnAddedToWorld()
{
    RufkinObject::OnAddedToWorld();
    SetSelectable(true);
}

int32_t TrapComponent::PickVoiceSample() const
{
    return NSysRand() % 3 + 262;
}
