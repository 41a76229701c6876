// Writes a product structure as a JT file: "<root name>.jt" in the output directory, the
// characters of the cleanse set (and path separators, always) in the root's name replaced by
// '_'. The option codes given
// are kept in the file in the order given.
#pragma once

#include "platform/mshk/MshkRefCounted.h"
#include "platform/mshk/MshkString.h"

#include <cstdint>
#include <string>
#include <vector>

class MshkHierarchy;

class MSHK_API MshkCADExporter : public MshkRefCounted {
public:
    // 1.
    int setOption(int code);
    const std::vector<std::int32_t>& options() const { return options_; }
    // An empty text keeps the directory; 1 when it is set. The current directory until set.
    int setOutputDirectory(const MshkString& directory);
    const MshkString& outputDirectory() const { return directory_; }

    // 1 when the file is written; 0 with the reason in lastError (also posted on the error
    // stream) for no root, a root without a name, a scene that cannot be stored or a file
    // that cannot be written.
    int exportRoot(MshkHierarchy* root);
    // Where the last export wrote, or would have written.
    const std::string& lastPath() const { return path_; }
    const std::string& lastError() const { return error_; }

private:
    friend class MshkEntityFactory;
    MshkCADExporter() = default;
    int fail(std::string error);

    std::vector<std::int32_t> options_;
    MshkString directory_{"."};
    std::string path_;
    std::string error_;
};
