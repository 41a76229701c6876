// An input channel that evaluates its text as a formula of the method language on every request,
// as dashboard elements use it; reconnecting may turn it into a path channel again.
#pragma once

#include "KorvantCore/attributes/PrimitiveInputChannel.h"

class KORVANT_CORE_API FormulaInputChannel : public PrimitiveInputChannel {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    // The text compiled as a formula at once.
    FormulaInputChannel(Object* owner, NwObj* context, const char* text);
};
