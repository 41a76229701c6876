// What the JT toolkit layer shows to the 3D engine; everything else stays hidden.
#pragma once

#define JT_API __attribute__((visibility("default")))
