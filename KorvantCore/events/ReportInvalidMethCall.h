// The debug line about a saved method call that was dropped on loading because the method it
// was to call no longer exists; written once the whole model is read.
#pragma once

#include "KorvantCore/startup/AfterModelLoadAction.h"

class ObjLink;

class ReportInvalidMethCall : public AfterModelLoadAction {
public:
    // Takes the link to the call's receiver over.
    explicit ReportInvalidMethCall(ObjLink* receiver) : receiver_(receiver) {}
    ~ReportInvalidMethCall() override;

protected:
    void run() override;

private:
    ObjLink* receiver_;
};
