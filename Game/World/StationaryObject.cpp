/*
 * Turns a scenery object's property codes into world entries: area signs register while ApplyCode
 * reads them, whereas 800 and 801 set a flag that OnAddedToWorld acts on, so properties must be
 * applied before the object joins the world.
 */
#include "World/StationaryObject.h"

#include "World/GameWorld.h"

void StationaryObject::ApplyProperties()
{
    ForEachProperty([this](const NSysKeyListEntry& entry) { ApplyCode(entry); });
    RufkinObject::ApplyProperties();
}

void StationaryObject::ApplyCode(const NSysKeyListEntry& entry)
{
    if (entry.type != NSysKeyListEntry::typeInteger)
        return;
    if (entry.key >= kAreaSignFirst && entry.key <= kAreaSignLast) {
        SetSelectable(true);
        GameWorld* world = GetWorld();
        // Listed once, though both the type and the object may name it.
        if (world && !world->HasAreaSign(this)) {
            world->AddPickable(this);
            // Signs are numbered from 0: key 703 enters as sign 3.
            world->AddAreaSign(entry.key - kAreaSignFirst, this);
        }
    } else if (entry.key == 800 || entry.key == 801) {
        m_firstFlag = true;
    } else if (entry.key == 802) {
        m_secondFlag = true;
    }
}

void StationaryObject::OnAddedToWorld()
{
    if (m_firstFlag) {
        if (GameWorld* world = GetWorld()) {
            world->SetManhole(this);
            world->AddPickable(this);
        }
        SetSelectable(true);
    }
    RufkinObject::OnAddedToWorld();
}
