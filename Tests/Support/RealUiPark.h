#pragma once

#include "SamplePark/SamplePark.h"
#include "Support/ParkFolder.h"
#include "Support/RealUi.h"

// The real interface over a park of its own with the interface's files; the
// games a test makes (each with its own park) play in it one after another.
struct RealUiPark {
    ParkFolder park{SamplePark::kBase | SamplePark::kInterface};
    RealUi real{park.Folder().HostPath("UI")};
};
