#pragma once

#include "Snd/NSndSystem.h"

// The sound system over the platform's mixer and virtual CD drive.
class NSndMilesSystem : public NSndSystem {
public:
    NSYS_DECLARE_CREATABLE_CLASS(NSndMilesSystem, NSndSystem);
    ~NSndMilesSystem() override;

    // Once: names the system and starts audio; true.
    bool Init() override;
    // A new NSndMilesInterface of this system, whose notified CD tracks post
    // their end to the main window's queue.
    NSysObject* CreateInterface(PlatMainWindow* window) override;
};
