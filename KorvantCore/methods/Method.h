// The method object: a model object that holds a method of the method language. Its executable
// core is embedded in it; resolving a control or a call names the object and runs the core.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"

class KORVANT_CORE_API Method : public NwObj {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    Method(Method* templateObject, int mode);

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;
    // With what the core holds: its own source, code and declarations, or nothing it shares.
    std::size_t memUsage() const override;
    // A method read without a source of its own takes its origin's.
    void afterLoad(int phase) override;

    // A reset starts the call stamps anew: cancellations of the last run no longer apply.
    void simReset(EventCtl& controller) override;
    // A delayed call of the method (type 12) is queued with the interpreter.
    void onEvent(EventRecord& record, EventCtl& controller) override;

    MethodCore& core() { return core_; }
    const MethodCore& core() const { return core_; }

private:
    MethodCore core_;
};
