// What the converter's toolkit interface shows to its callers; everything else stays hidden.
#pragma once

#define MSHK_API __attribute__((visibility("default")))
