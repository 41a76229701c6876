// The library's door to the core: the facade handed over at start, through whose virtual
// operations every window of the library asks the core, the main program's shell services, and
// the library's own texts by number.
#pragma once

#include "KorvantUI/KorvantUIExport.h"

#include <cstdint>
#include <string>

class IFrameWindowViewers;
class VantrixAPI;

class KORVANT_UI_API DialogIF {
public:
    static void Initialize(VantrixAPI* facade);
    // Forgets the facade.
    static void Reset();
    // Null until the core has started, and in tests that hand over none.
    static VantrixAPI* facade();

    // The shell services that the facade's start hands over; null without a main program.
    static void setShellServices(IFrameWindowViewers* services);
    static IFrameWindowViewers* shellServices();

    // Chains the library's texts in, once: the table "KorvantUIRes.txt" of the language folder
    // `prefix` (ending in a separator; may be null) when it is there and reads, before the
    // built-in tables, German when the facade's user-interface language is German, then English.
    // A second call changes nothing.
    static void InitResourceChain(const char16_t* prefix);
    // How many times the texts were chained in: 0 or 1.
    static int resourceChainEntries();
    // The text of a number along the chain (before InitResourceChain: the built-in English
    // table); null when it has none.
    static const std::u16string* LoadString(std::uint32_t number);
};
