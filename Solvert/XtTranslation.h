// IGES, STEP, CATIA V4 and binary XT files become a text XT file before they reach the JT
// pipeline: a translator or the modelling kernel reads the input into a kernel session, and
// the kernel writes its parts out.
#pragma once

#include <string>

// 0 when the XT file was written; otherwise the translator's, the kernel's or the host's code
// (999 for a kind that is not translated), its console lines written.
int translateToXt(int kind, const std::string& input, const std::string& xtOutput);
