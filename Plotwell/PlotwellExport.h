// What the chart window server shows to the core; everything else stays hidden.
#pragma once

#define PLOTWELL_API __attribute__((visibility("default")))
