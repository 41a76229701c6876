/*
 * Defines an input channel that compiles its text as a formula during construction, and the
 * runtime class record linking it to its base class.
 */
#include "KorvantCore/attributes/FormulaInputChannel.h"

XQHRuntimeClass FormulaInputChannel::myXQHRuntimeClass = {&PrimitiveInputChannel::myXQHRuntimeClass,
                                                          0, 0, "FormulaInputChannel",
                                                          sizeof(FormulaInputChannel)};

FormulaInputChannel::FormulaInputChannel(Object* owner, NwObj* context, const char* text)
    : PrimitiveInputChannel(owner, context) {
    setFormula(text);
}
