// What the user-interface library shows to the core; everything else stays hidden.
#pragma once

#define KORVANT_UI_API __attribute__((visibility("default")))
