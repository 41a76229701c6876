// The summary information of a compound file: the standard property set that file browsers
// show (title, subject, author, keywords, comments, last author, revision number, application
// name), stored as the stream "\005SummaryInformation".
#pragma once

#include "platform/PlatformExport.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct KORVANT_PLATFORM_API SummaryInformation {
    static constexpr const char* streamName = "\005SummaryInformation";

    // UTF-8; an empty text is not written.
    std::string title;
    std::string subject;
    std::string author;
    std::string keywords;
    std::string comments;
    std::string lastAuthor;
    std::string applicationName;
    std::uint32_t revision = 0; // 0 is not written

    // The property set's bytes; empty when it cannot be formed.
    std::vector<unsigned char> encode() const;
    // None when the bytes hold no property set.
    static std::optional<SummaryInformation> decode(const std::vector<unsigned char>& bytes);

    bool operator==(const SummaryInformation&) const = default;
};
