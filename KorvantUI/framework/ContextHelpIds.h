// The context-help ids that attribute controls carry: the high half numbers the page or the
// group of attributes, the low half the attribute in it. The help file points to them, so an id
// once given stays.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <cstdint>

class KORVANT_UI_API ContextHelpIds {
public:
    enum Group : std::uint16_t {
        objectHeader = 1,       // name and label of every object dialog
        materialFlowHeader = 2, // the locks of material-flow blocks
        materialFlowPage = 3,   // dimensions, capacity and length of a material-flow page
        controlsDialog = 4,     // the control methods, by their entry in the control list from 1
    };

    // 0 for a control the group does not list.
    static int of(Group group, int controlId);
    // The id of an attribute of the group.
    static int compose(Group group, std::uint16_t attribute);
};
