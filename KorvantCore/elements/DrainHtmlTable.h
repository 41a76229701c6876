// The HTML table a drain writes of the part types it deleted ("getHTMLCode" of the drain when no
// statistics table is named): per type its name, mean life time, throughput and throughput per
// hour, the shares of its life spent in production, transport and storage, the value added
// (the share working in production) and those three shares as a bar.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>
#include <vector>

class HtmlTextBuffer;
class PE_Drain;

class KORVANT_CORE_API DrainHtmlTable {
public:
    // The arguments are those of the table writer (caption, column choices). 0, or the number
    // of the message that refuses an argument; nothing is written while the drain gathers no
    // type statistics.
    static std::uint32_t write(const PE_Drain& drain, HtmlTextBuffer& html,
                               const std::vector<std::string>& arguments);
};
