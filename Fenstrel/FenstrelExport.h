// What the window-system library shows to its users; everything else stays hidden.
#pragma once

#define FENSTREL_API __attribute__((visibility("default")))
