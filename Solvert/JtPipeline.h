// The step that writes the JT file, through the product-XML SDK and its XT, JT and Dravex
// adapters.
#pragma once

#include <string>

namespace JtPipelineCode {
constexpr int written = 0;
constexpr int sdkNotInitialised = 94;
constexpr int readOrWriteFailed = 96;
} // namespace JtPipelineCode

// The process's exit code for converting `input` into the JT file `output`; `baseName` names
// an unnamed product.
int convertToJt(const std::string& input, const std::string& output, const std::string& baseName);
