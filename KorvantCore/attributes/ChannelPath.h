// The object and member that an input channel's path text names: "n", "Station.x",
// ".Model.Station.x", "~.x", "root.x", a unit class's "Part:0.x" or one of its units' "Part:7.x",
// a member of a list attribute's list, "rows.Dim", which the channel then watches on the list,
// and a variable, "Counter", whose "Value" the channel watches.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>
#include <string_view>

class NwObj;
class TolvaneObject;

class KORVANT_CORE_API ChannelPath {
public:
    struct Target {
        TolvaneObject* object = nullptr;
        std::string attribute;
        // The member of the attribute's value behind it; empty when none.
        std::string subMember;
    };

    // The walk starts at the root folder for a text that begins with "." and at the context
    // object otherwise; a leading "*" is passed over. False when the text names nothing.
    static bool resolve(NwObj& context, std::string_view text, Target& target);
};
