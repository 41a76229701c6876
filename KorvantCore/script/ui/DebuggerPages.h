// What the interpreter writes into the watch pages of the debugger and the watch window: the
// shown frame's call stack, variables and anonymous identifiers, and the suspended and
// sleeping methods with the statement each waits in.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <string>
#include <vector>

class CallFrame;
class IntpBufferListEntry;
class WatchPage;
class WatchPageSheet;

class KORVANT_CORE_API DebuggerPages {
public:
    // Call-stack rows beyond which the rest is cut to "  ..." and the root.
    static constexpr std::size_t callStackRows = 2999;
    // Characters of a waiting statement before it is cut with an ellipsis.
    static constexpr std::size_t statementLimit = 254;

    // Fills the pages the sheet has, the expressions page only when it is the active one; the
    // shown frame may be null.
    static void fill(WatchPageSheet& sheet, CallFrame* shown);
    // The row of the shown frame is selected.
    static void fillCallStackPage(WatchPage& page, CallFrame* shown);
    // The frame of a call-stack row: the row's count of steps outwards from the innermost frame
    // of the shown chain, the root for the rows beyond the cut; null beyond the chain.
    static CallFrame* callStackFrame(CallFrame& shown, std::size_t row);
    // A value that differs from the one its name had at the fill before, when the same method
    // was shown, is marked changed. A fill at the same halt with the same values keeps the marks.
    static void fillVariablesPage(WatchPage& page, CallFrame* shown);
    // Forgets the fills compared with.
    static void forgetVariables();
    static void fillAnonymousPage(WatchPage& page, CallFrame* shown);
    static void fillSuspendedPage(WatchPage& page);
    // The parked methods a row each: the suspended ones (waiting for their condition), then
    // the sleeping ones (waiting for their time).
    struct Parked {
        IntpBufferListEntry* entry;
        bool suspended;
    };
    static std::vector<Parked> parkedEntries();
    // The chains waiting to run, from the top level down: woken frames, queued calls (the next
    // first), then the level's running chain.
    static void fillScheduledPage(WatchPage& page);
    // The roots of those chains, a row each.
    static std::vector<CallFrame*> scheduledChains();
    // The global expressions (checked), the shown method's, and an empty row for a new one.
    static void fillExpressionsPage(WatchPage& page, CallFrame* shown);
    // What a parked frame waits in: "Woken up", "Source code is encrypted", or the waiting
    // statement of its source.
    static std::u16string frameStatusText(const CallFrame& frame, bool suspended);
};
