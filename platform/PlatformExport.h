// What the platform library shows to the deliverables; everything else stays hidden.
#pragma once

#define KORVANT_PLATFORM_API __attribute__((visibility("default")))
