// The status bar's text while the link to Dorhaven works; hidden again when the work ends.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class KORVANT_CORE_API DorhavenStatus {
public:
    static constexpr const char* retrieving = "Retrieving data from Dorhaven ...";
    static constexpr const char* transferring = "Transferring data to Dorhaven ...";
    static constexpr const char* updating = "Updating Model ...";
    static constexpr const char* connecting = "Connecting ...";

    static void show(const char* text);
    static void hide() { show(""); }

    // Shows the text for as long as it lives.
    class Scope {
    public:
        explicit Scope(const char* text) { show(text); }
        ~Scope() { hide(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
    };
};
