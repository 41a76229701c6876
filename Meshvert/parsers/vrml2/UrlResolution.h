// Where the file an Inline or an extern prototype names lies: beside the file being read, or
// fetched from a web server into a temporary file of the working folder.
#pragma once

#include <string>
#include <string_view>

namespace meshvert {

enum UrlResolution : int {
    kUrlNotFound = 0,
    kUrlLocalFile = 1,
    // A file fetched from a server, which the caller deletes when done.
    kUrlFetchedFile = 2,
};

// Resolves the url against the directory and the path of the file being read; `path` receives
// the last candidate tried. Only a regular file that opens for reading counts as found.
UrlResolution resolveUrl(std::string_view url, std::string_view documentPath,
                         std::string_view directory, std::string& path);

// Names a free temporary file of the working folder ("Temp.wrl", else "Temp0.wrl", ...) and
// fetches the url into it: the fetch's result, 1 when fetched.
int makeTempWrlName(std::string_view url, std::string& path);

} // namespace meshvert
