// The one request of a connection to the HTTP command server, judged by the bytes of its first
// read alone: a GET whose path, percent-decoded, names a command; header lines are ignored.
// The command's arguments follow its colon, split at '|'.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

class KORVANT_CORE_API HttpRequest {
public:
    // The first read takes at most this many bytes; nothing after them is looked at.
    static constexpr std::size_t readLimit = 10239;

    enum class Kind {
        nothing, // nothing was read: the connection closes without a reply
        notGet,  // anything but "GET ": 501
        tooLong, // the request line does not end within the bytes read: its path is cut off
        get,
    };

    Kind kind = Kind::nothing;
    std::string path; // decoded; only for a GET

    static HttpRequest parse(std::string_view firstRead);
    // The fields of a command's arguments: runs of '|' are one separator, no field is empty.
    static std::vector<std::string> fields(std::string_view arguments);
};
