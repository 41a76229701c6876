// The HTML member ("getHTMLCode") of objects that stand in statistics tables: the arguments name
// the table type and a title, and the answer is the table's HTML.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class NwObj;
struct MemberAccess;

namespace StatisticsHtmlMember {

// "The statistics for the object % is not enabled."
inline constexpr unsigned statisticsOffMessage = 8748;
// "The object % does not gather the statistical value '%'."
inline constexpr unsigned notGatheredMessage = 8749;

// Answers the table's HTML, empty while its statistics have gathered nothing, or the error of its
// message. A drain asked for no type answers the table of its part types (DrainHtmlTable). False,
// answering nothing, for an object without statistics tables or another request that names no
// type the object gets.
KORVANT_CORE_API bool answer(NwObj& object, MemberAccess& request);

} // namespace StatisticsHtmlMember
