// The link to the product-data-management system Dorhaven. Its client library is a separate
// product loaded by name on first use; no build of it exists for this platform, so every model
// action stops where the client is loaded, with the messages a missing client gives, and no
// model here is ever kept in the system.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class KORVANT_CORE_API DorhavenLink {
public:
    enum class Action { openModel, addModel, checkIn, checkOut, cancelCheckOut };

    static constexpr const char* clientLibrary = "Dorhaven.dll";
    static constexpr const char* checkInQuestion = "Do you want to save and check-in the model?";
    static constexpr const char* checkOutQuestion = "Do you want to check-out the model?";
    static constexpr const char* clientNotStarted =
        "The Dorhaven SOA client could not be started. Make sure that the .NET Framework 2.0 is "
        "installed on your computer.";

    // 0: the open model does not come from the system.
    static int state() { return 0; }
    // Loads the client library: false, after reporting why, when it cannot be loaded.
    static bool loadClient();
    // Asks what the action needs to ask, then logs in through the client.
    static void runAction(Action action);
};
