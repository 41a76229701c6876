// What the simplifier library shows to its clients; everything else stays hidden.
#pragma once

#define REDULITE_API __attribute__((visibility("default")))
