// Finds the picture that a texture's url candidate names, on the disk or on a web server,
// recognises its kind and decodes it into the texture's image record.
#pragma once

#include "Meshvert/parsers/images/UrlFileFetch.h"

#include <optional>
#include <string>
#include <string_view>

namespace meshvert {

struct ImageRecord;

// The longest candidate the loader takes.
constexpr std::size_t maximumCandidateLength = 511;

// Where a candidate's picture is looked for.
struct TextureFileNames {
    bool remote = false;
    // The address a remote candidate is fetched from.
    std::string url;
    // The file read first: for a remote candidate the fetched copy "iTemp." + extension in the
    // working folder; for a name without ':' the working folder, '\' and the name.
    std::string first;
    // The file read when the first one gives nothing: the folder of the VRML document followed
    // by the candidate as given; only for names without ':'.
    std::optional<std::string> second;
};

// Rewrites the candidate in place, its first and last double quote and every blank removed
// and every '\' made '/', and names the files its picture is looked for in. `documentPath` is
// the path of the VRML document being read.
TextureFileNames textureFileNames(std::string& candidate, std::string_view documentPath);

// 0 when a picture was read into the record, -1 otherwise; the candidate is rewritten as
// above (unless it is empty or longer than the limit). A remote candidate of a known kind is
// fetched into its local copy, which is removed afterwards; one of no known kind is neither
// fetched nor read.
int loadTextureImage(std::string& candidate, ImageRecord& record, std::string_view documentPath,
                     const FetchLimits& limits = {});

} // namespace meshvert
