// What the base library shows to the other deliverables; everything else stays hidden.
#pragma once

#define KORVANT_BASE_API __attribute__((visibility("default")))
