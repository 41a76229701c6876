// What the model-file tests share: the text of a file's "CoreData" stream, taken apart with
// zlib directly, and the user's signing value, which decides whether a file counts as the
// user's own.
#pragma once

#include <filesystem>
#include <string>

// The text of a keyword-text stream of a compound file, inflated; empty when it has none.
std::string keywordStreamText(const std::filesystem::path& path, const std::string& stream);
std::string coreDataText(const std::filesystem::path& path);
void setSigningValue(const char16_t* text);
