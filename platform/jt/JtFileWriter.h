// Writes a scene below a root node as the toolkit's scene file (layout in JtFileFormat.h),
// together with the exporter's option codes. Nodes and attributes shared by several holders
// are written once. Objects of a kind the file has no place for, a scene that loops through an
// instance, and anything beyond the reader's limits (JtFileFormat.h) are refused with an error:
// every file written reads back.
#pragma once

#include "platform/jt/JtNode.h"

#include <cstdint>
#include <span>
#include <string>

class JT_API JtFileWriter {
public:
    // False with the reason in `error`; `bytes` is then unspecified.
    static bool writeBytes(const JtNode& root, std::span<const std::int32_t> options,
                           std::string& bytes, std::string& error);
    // False with the reason when the scene cannot be stored or the file cannot be written
    // completely (a folder that is not there or not writable, a full disk); a file of that
    // name is then left as it was, and no partial file is left behind.
    static bool writeFile(const JtNode& root, std::span<const std::int32_t> options,
                          const std::string& path, std::string& error);
};
