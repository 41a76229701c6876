// The debugger's evaluation of a text in a halted frame: a watch expression, or the edit of a
// variable. The text is compiled against the frame's method and run at once in a frame of its
// own that shares the halted frame's parameters and local variables, so that what it assigns
// is what the method sees when it goes on. The halted method stays halted meanwhile; an error
// of the text ends only the text, silently, and is shown in its place.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <string>

class CallFrame;
class NwObj;

class KORVANT_CORE_API WatchEvaluation {
public:
    // "The expression has no result."
    static constexpr std::uint32_t noResultMessage = 8355;

    struct Outcome {
        enum class Kind { value, noResult, error };
        Kind kind = Kind::noResult;
        // The value's text, or the error's.
        std::string text;
        // The model object the value names, or null.
        NwObj* object = nullptr;
    };

    // Runs the text in the frame. The value is that of the last expression standing as a
    // statement; a text of statements alone, or whose value is void, has none.
    static Outcome evaluate(CallFrame& frame, const std::string& text);
    // "name := text" in the frame: false when it does not compile or fails.
    static bool assign(CallFrame& frame, const std::string& name, const std::string& text);
};
