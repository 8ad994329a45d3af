#pragma once

// The type catalog lives with the sample park, which serves its types to the
// program and the tests alike.
#include "SamplePark/TypeCatalog.h"
