// Fetches an "http://" address into a local file over HTTP/1.0: the request names the whole
// address, the response header is skipped whatever it says, and the body, up to the end of the
// connection, becomes the file. A silent or endless server makes the fetch fail, never hang.
#pragma once

#include <cstddef>
#include <string_view>

namespace meshvert {

struct FetchLimits {
    // How long the server may stay silent while connecting or later.
    int silenceMilliseconds = 10000;
    // How long the whole fetch may take.
    int totalMilliseconds = 120000;
    // How many bytes the response, header included, may have.
    std::size_t maximumBytes = std::size_t(64) << 20;
};

// 1 fetched, 0 when the file is missing afterwards, -1 when the address names no reachable
// server, the request can't be sent, the file can't be written, or the response breaks off
// in its header, outlasts the limits or exceeds them. Prints nothing.
int fetchUrlToFile(std::string_view url, std::string_view path, const FetchLimits& limits = {});

} // namespace meshvert
