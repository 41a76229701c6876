// What a name path in a method's text stands for in one of its frames, as the method would see
// it at a line: the method editor asks it for the name under the caret, in the debugger's frame
// of a halted run or in a frame of fresh values otherwise.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

class CallFrame;
class TransientObject;

class KORVANT_CORE_API FrameNameLookup {
public:
    // "The local variable '%' is not visible in the current scope." and "The identifier '%' is
    // hidden by a local variable in the current scope."
    static constexpr std::uint32_t localNotVisibleMessage = 9008;
    static constexpr std::uint32_t hiddenByLocalMessage = 9009;

    // How resolveName goes on from the names: `names` stops at them and passes over indexes;
    // `values` also reads the cells and array elements that indexes select; `followed` does the
    // same and finds nothing unless an index was taken on the way.
    enum class Mode { names = 0, values = 1, followed = 2 };

    // The line (from 1) of the statement the frame stands at; 1 before its code has begun.
    static std::int32_t currentLine(const CallFrame& frame);
    // What a name path ("a.b[1, i]", a leading "." from the root folder, ended by "," or the
    // end) stands for in the frame at the line (from 1): "self", "root", "basis", "?", "@",
    // "result", a local variable or parameter in scope at that line, then the children and
    // readable attributes of each object on the way, with "rootfolder" and "current". Indexes
    // are numbers or the frame's integer variables. The value goes into `result` (a model
    // object reached, with `allowObject`, as that object); false when nothing is found, and
    // then `result` may hold the error that names a local variable out of scope. Reads no more
    // than the names take: no method runs.
    static bool resolveName(CallFrame& frame, const std::string& text, std::int32_t line,
                            bool allowObject, Mode mode, TransientObject& result);
};
