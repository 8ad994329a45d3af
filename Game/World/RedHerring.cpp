/*
 * Makes the object selectable once added and draws its voice sample number.
 */
#include "World/RedHerring.h"

#include "Sys/NSysRand.h"

void RedHerring::OnAddedToWorld()
{
    RufkinObject::OnAddedToWorld();
    SetSelectable(true);
}

int32_t RedHerring::PickVoiceSample() const
{
    return NSysRand() % 3 + 265;
}
