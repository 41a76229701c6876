// A distributed time in a dialog's time field: the list offers the distribution kinds, the
// field shows the chosen kind's parameters (a constant as a time), and a read gives the kind
// and parameters the user picked and typed.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>
#include <vector>

class ComboEditChCtrl;
class DistributedTime;
class NwObj;

class KORVANT_CORE_API DistributedTimeField {
public:
    // Which kinds a field's list offers, by the numbers the station dialogs pass.
    enum Offer {
        allButPlaceDependent = 21, // the matrix kind included
        allButMatrix = 20,
        allButMatrixAndPlaceDependent = 19,
        allButMatrixPlaceAndTypeDependent = 18,
    };

    // What a field shows of the holder: a constant as its exact time, else the parameters.
    static std::string text(const DistributedTime& holder);

    // The kinds the list offers, in its order.
    static std::vector<int> offeredKinds(Offer offer);

    // The kinds into the list with the holder's kind selected, its parameters into the field
    // and its inherit state into the change flag.
    static void write(const DistributedTime& holder, ComboEditChCtrl& field, Offer offer);

    // The field's distribution into `wanted`: the holder's own when the field is inherited or
    // shows it unchanged. `own` tells whether the field is the station's own. The drawing object
    // (null for none) is the frame that table paths start from and the name a message begins
    // with. A corrected parameter is shown as "%: %"; a table found that does not fit the kind
    // is offered for formatting (8604), and formatted on yes. Answers the message (0 when none).
    static int read(const DistributedTime& holder, ComboEditChCtrl& field, Offer offer,
                    NwObj* drawing, DistributedTime& wanted, bool& own);
};
