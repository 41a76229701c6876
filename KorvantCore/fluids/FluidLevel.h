// The content of a fluid store (tank, mixer) as it stood at its last update: the amount, its fill
// level in percent and the controller time of the update. Between updates the store computes the
// amount from its rates and the time elapsed since.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

class EventCtl;
class ObjFileReader;
class ObjFileWriter;

struct KORVANT_CORE_API FluidLevel {
    // The seconds since the update; 0 without a controller.
    double elapsed(const EventCtl* controller) const;
    // The update is now.
    void stamp(const EventCtl* controller);
    // An amount within 1e-6 of 0 or of the volume becomes that, the nearer of the two when it
    // is within 1e-6 of both; the fill level follows (100 for volume 0).
    void clamp(double volume);

    // "filllevel" and "curAmount" in this order.
    void writeContent(ObjFileWriter& writer) const;
    // "lastT" with the update's time and time base; nothing before the first update.
    void writeUpdateTime(ObjFileWriter& writer) const;
    // The time and time base that follow "lastT", each read as a setting.
    void readUpdateTime(ObjFileReader& reader);
    // A volume, rate or amount of a model file: one below 0 counts as 0, and one that is not a
    // finite number leaves the value held before.
    static double readSetting(ObjFileReader& reader, double held);
    // A time or amount of a model file that -1 marks as none: one below 0 or not a finite
    // number is none.
    static double readSettingOrNone(ObjFileReader& reader);

    double amount = 0;
    double filllevel = 0;
    double lastNow = 0;
    double lastTimeBase = 0;
};
