#pragma once

#include "Gfx/NGfxDefaultFactory.h"
#include "Sys/NSysString.h"

class IsoAnimation;

// The game's graphics factory: interface images from the UI folders, files
// opened as pack entries, and animations that are isometric animations whose
// pictures come from the resource manager.
class AppNorvo : public NGfxDefaultFactory {
public:
    NSYS_DECLARE_CREATABLE_CLASS(AppNorvo, NGfxDefaultFactory);

    AppNorvo() noexcept;

    // Names beginning "fonts" under the local UI folder, all others under
    // the UI folder.
    NGfxImage* LoadImage(const char* name, NSysFile* file) override;
    // Cached by the lower-cased name. Without a file, a name with a folder is
    // a pack entry and any other a plain file. Null, caching nothing, when
    // the file does not open or its "ANIM" data does not read; a missing
    // "ISOA" section keeps the animation.
    NGfxAnimation* LoadAnimation(const char* name, NSysFile* file) override;

    // The default pack cache's mapping: the last backslash splits folder and
    // entry; an entry ending exactly in ".img" is in the folder's ".res"
    // pack, one in ".anm" in its ".a" pack, any other in the pack the folder
    // names. False for names of 260 characters or more.
    static bool MapDataDriveName(NSysString& path, NSysString& entry);

private:
    IsoAnimation* ReadAnimation(NSysFile* file);
};
