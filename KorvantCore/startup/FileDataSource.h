// Opens a plain file that holds a compressed keyword-text stream directly. Its 10-byte header
// is skipped without looking at method and flags: a plain file is always read as deflate data
// without digest and encryption.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <filesystem>

class CompressedStream;

class KORVANT_CORE_API FileDataSource {
public:
    // An open status of CompressedStream.
    static int open(CompressedStream& stream, const std::filesystem::path& path);
};
