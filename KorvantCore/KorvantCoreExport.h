// What the core library shows to the other deliverables; everything else stays hidden.
#pragma once

#define KORVANT_CORE_API __attribute__((visibility("default")))
