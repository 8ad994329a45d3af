#pragma once

struct NSysEngineClasses;

// Names the engine's own classes in the application frame's table: the
// caching graphics factory, the memory video system, the software cursor and
// the GUI window manager. The program calls it before Run.
void NGuiFillEngineClasses(NSysEngineClasses& classes);
