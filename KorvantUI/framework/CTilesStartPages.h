// The two pages of the start page that show the installed examples and tutorial videos: their
// lists, the HTML the browser window shows (only the entries whose files are there, or lie on a
// network path) and the links those pages hold, "OpenModel:" or "OpenVideo:" and the entry's
// index.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <array>
#include <optional>
#include <string>

class KORVANT_UI_API CTilesStartPages {
public:
    enum class Page { examples, videos };
    struct Entry {
        // Below the application folder's "Examples" or "Help/Videos".
        const char16_t* file;
        // The library's text: the title, a line break and the description.
        int text;
    };
    struct Link {
        Page page;
        // The entry's index; none when the link names none of the list.
        std::optional<std::size_t> index;
    };
    static constexpr std::size_t entryCount = 8;
    // The texts of the captions and of a page without entries ("%": the folder).
    static constexpr int examplesCaption = 1082;
    static constexpr int videosCaption = 1085;
    static constexpr int noExamplesText = 35720;
    static constexpr int noVideosText = 35721;

    static const std::array<Entry, entryCount>& entries(Page page);
    // The folder of the page's files below the application folder (ending in a separator).
    static std::u16string folder(Page page, const std::u16string& applicationDirectory);
    static std::u16string path(Page page, std::size_t index,
                               const std::u16string& applicationDirectory);
    // The page in UTF-8, its cells as wide as the horizontal scale asks.
    static std::string html(Page page, const std::u16string& applicationDirectory, double scale);
    // A link of the pages, by its prefix in any letter case; none for other links.
    static std::optional<Link> parseLink(const std::u16string& address);
};
