// Reads the toolkit's scene file (layout in JtFileFormat.h) back into the node tree and the
// exporter's option codes. Every count is checked against the bytes left and every reference
// against the objects read before it, so a truncated, corrupt or hostile file gives an error,
// never a crash, a loop or a huge allocation.
#pragma once

#include "platform/jt/JtNode.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct JT_API JtFileContents {
    JtRef<JtNode> root;
    std::vector<std::int32_t> options;
};

class JT_API JtFileReader {
public:
    // The toolkit's codes of a file of another format version.
    static constexpr std::int32_t versionTooOld = 32;
    static constexpr std::int32_t versionTooNew = 33;
    // The newest format version read, as major and minor number.
    static std::pair<int, int> supportedVersion();

    // False with the reason in `error`; `contents` is then left empty.
    static bool readBytes(std::string_view bytes, JtFileContents& contents, std::string& error);
    static bool readFile(const std::string& path, JtFileContents& contents, std::string& error);
    // The same with the failure's code: versionTooOld, versionTooNew, or 0 for any other.
    static bool readBytes(std::string_view bytes, JtFileContents& contents, std::string& error,
                          std::int32_t& code);
    static bool readFile(const std::string& path, JtFileContents& contents, std::string& error,
                         std::int32_t& code);
};
