// The controls dialog as a control list fills and reads it: one path field for each control it
// shows, with the flag that tells the object's own value from the one its class gives.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <string>

class KORVANT_CORE_API ControlFields {
public:
    virtual ~ControlFields() = default;

    virtual bool hasField(int index) = 0;
    virtual void writeField(int index, bool own, const char* path) = 0;
    // The field's text as UTF-8.
    virtual std::string fieldText(int index) = 0;
    virtual bool fieldIsOwn(int index) = 0;
    // The Open Control names an encrypted method: its field is shown greyed.
    virtual void disableOpenField() = 0;
};
