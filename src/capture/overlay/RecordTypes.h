#pragma once

// The recording request types live with the recorder now; this path stays
// for code written against the overlay's first copy.
#include "record/RecordTypes.h"
