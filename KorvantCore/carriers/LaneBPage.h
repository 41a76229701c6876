// Lane B's settings of a two-lane track as its dialog shows them: the three control paths, and
// the switches (its locks, where its controls run, "Exit control once"), each with whether it
// shows or the user gave an own value. The windows belong to the user interface.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/carriers/TwinCarrier.h"

#include <string>

class KORVANT_CORE_API LaneBPage {
public:
    virtual ~LaneBPage();

    virtual std::string controlText(TwinCarrier::LaneBControl which) const = 0;
    virtual bool controlOwn(TwinCarrier::LaneBControl which) const = 0;
    virtual void showControl(TwinCarrier::LaneBControl which, const std::string& text,
                             bool own) = 0;
    // A front and rear of a control share one own mark, the rear's.
    virtual bool switchOn(TwinCarrier::LaneBFlag which) const = 0;
    virtual bool switchOwn(TwinCarrier::LaneBFlag which) const = 0;
    virtual void showSwitch(TwinCarrier::LaneBFlag which, bool on, bool own) = 0;
};
