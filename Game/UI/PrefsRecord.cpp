/*
 * Pushes a record into the live settings and volumes. Nothing is clamped here, so the volumes must
 * already be in range.
 */
#include "UI/PrefsRecord.h"

#include "UI/UiSettings.h"
#include "UI/UiVolumes.h"

void PrefsRecord::ApplyTo(UiSettings& settings, UiVolumes& volumes) const
{
    settings.SetHelpHints(helpHints != 0);
    settings.SetShading(shading != 0);
    settings.SetWalking(walking != 0);
    settings.SetShadows(shadows != 0);
    settings.SetAppliedEffectsVolume(effectsVolume);
    volumes.SetCdVolume(musicVolume);
    volumes.SetMasterVolume(effectsVolume);
}
