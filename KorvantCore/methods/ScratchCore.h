// The core in which texts handed to the system at run time are compiled and run (the text
// commands of the interfaces, the start-up option "e"). It belongs to the method "execute". A
// text run from within such a text nests: the outer text's code is kept aside while the inner
// one runs and comes back when it is done.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/MethodCore.h"

#include <cstdint>
#include <vector>

class NwObj;

class KORVANT_CORE_API ScratchCore {
public:
    explicit ScratchCore(NwObj& owner);
    ScratchCore(const ScratchCore&) = delete;
    ScratchCore& operator=(const ScratchCore&) = delete;
    ~ScratchCore();

    // Compiles the text into new code of the core, the code of the texts pushed before kept
    // aside; answers the core. A text that does not compile leaves the core's syntax error set.
    MethodCore& push(const char* text);
    // The text pushed last is done: its code goes and the text pushed before it comes back.
    void pop();
    // How many texts are pushed and not popped.
    std::int32_t depth() const { return static_cast<std::int32_t>(saved_.size()); }
    MethodCore& core() { return core_; }

private:
    MethodCore core_;
    std::vector<MethodCore::Compiled> saved_;
};
