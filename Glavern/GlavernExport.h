// What the OpenGL render library shows to its users; everything else stays hidden.
#pragma once

#define GLAVERN_API __attribute__((visibility("default")))
