/*
 * Points four entries of the table at static class records, replacing what they held; no object is
 * created and other entries are not touched.
 */
#include "Gui/NGuiEngineClasses.h"

#include "Gfx/NGfxCursor.h"
#include "Gfx/NGfxDefaultFactory.h"
#include "Gfx/NGfxMemSystem.h"
#include "Gui/NGuiManager.h"
#include "Sys/NSysEngineClasses.h"

void NGuiFillEngineClasses(NSysEngineClasses& classes)
{
    classes.factory = &NGfxDefaultFactory::s_classRecord;
    classes.memoryVideoSystem = &NGfxMemSystem::s_classRecord;
    classes.cursor = &NGfxCursor::s_classRecord;
    classes.guiManager = &NGuiManager::s_classRecord;
}
