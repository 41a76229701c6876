// Whether the core library can be replaced now: it can be opened for writing and no running
// program has it loaded. A library that cannot be read is not tested.
#pragma once

#include <filesystem>

class CoreLibraryUse {
public:
    static bool replaceable(const std::filesystem::path& coreLibrary);
};
