// The call chain of the running method, seen from code outside the interpreter.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class CallFrame;
class TolvaneObject;

class KORVANT_CORE_API RunningChain {
public:
    // The head of the chain whose method runs now; null outside methods.
    static CallFrame* head();
    // An object that running code deletes while a frame of the chain works on it (its "?",
    // its "@", the owner of its method) stays until the chain's head frame ends, so that the
    // frames never see it go. False when no frame of the chain uses it.
    static bool keepDeletedObject(TolvaneObject& object);
};
