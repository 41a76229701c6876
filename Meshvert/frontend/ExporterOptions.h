// The exporter option codes that carry a translator's settings, in the order the exporter is
// given them: file splitting, tolerances, B-rep, strips, naming, clean-up and the file format.
#pragma once

#include <vector>

namespace meshvert {

struct TranslatorSettings;

std::vector<int> exporterOptionCodes(const TranslatorSettings& settings);
// Option 15 and the code of the format; only 15 for the automatic format.
std::vector<int> fileFormatOptionCodes(int format);

} // namespace meshvert
