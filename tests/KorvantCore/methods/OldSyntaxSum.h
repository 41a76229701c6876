// The method f of the sum from 1 to n as the old syntax writes it, from the fixtures.
#pragma once

#include "tests/support/FileText.h"

#include <filesystem>
#include <string>

inline std::string oldSyntaxSumMethod() {
    return fileText(std::filesystem::path(KORVANT_FIXTURES) / "korscript" / "old-sum-from-loop.ks");
}
