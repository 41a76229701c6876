// A list as an HTML table in a figure, as the member "getHTMLCode" gives it for a report: the
// chosen columns of every row from the first to the last, the colours and alignments that differ
// from the table's, the units of the header row, paths as links to their objects and the caption
// below the table.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>
#include <vector>

class HtmlTextBuffer;
class List;
struct MemberAccess;

class KORVANT_CORE_API ListHtmlTable {
public:
    static constexpr std::uint32_t incompatibleTypesMessage = 8174;

    // The arguments are column choices (List::selectHtmlColumns), the first may be the caption.
    // 0, or the number of the message that refuses an argument; the text then stays as it was.
    static std::uint32_t write(List& list, HtmlTextBuffer& html,
                               const std::vector<std::string>& arguments);
    // The member: strings and whole numbers as the arguments' texts; the table's text, or the
    // error that refuses an argument.
    static void member(List& list, MemberAccess& request);
};
