#include "KorvantCore/fluids/FluidLevel.h"

#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/fluids/NwFluidObj.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <cmath>

double FluidLevel::elapsed(const EventCtl* controller) const {
    if (!controller)
        return 0;
    return (controller->timeBase() - lastTimeBase) + (controller->now() - lastNow);
}

void FluidLevel::stamp(const EventCtl* controller) {
    if (!controller)
        return;
    lastNow = controller->now();
    lastTimeBase = controller->timeBase();
}

void FluidLevel::clamp(double volume) {
    // A volume below the tolerance lies within it of both ends: the nearer one holds, so that a
    // tiny store reaches its top instead of being emptied again by each update.
    const double toBottom = std::fabs(amount);
    const double toTop = std::fabs(amount - volume);
    if (toBottom < NwFluidObj::tolerance && toBottom <= toTop)
        amount = 0;
    else if (toTop < NwFluidObj::tolerance)
        amount = volume;
    filllevel = volume == 0 ? 100 : amount / volume * 100;
}

void FluidLevel::writeContent(ObjFileWriter& writer) const {
    writer.writeKeyedDouble("filllevel", filllevel);
    writer.writeKeyedDouble("curAmount", amount);
}

void FluidLevel::writeUpdateTime(ObjFileWriter& writer) const {
    if (lastNow + lastTimeBase == 0)
        return;
    writer.writeKeyedDouble("lastT", lastNow);
    writer.writeSpacedDouble(lastTimeBase);
}

double FluidLevel::readSetting(ObjFileReader& reader, double held) {
    const double value = reader.readDouble();
    return std::isfinite(value) ? std::max(value, 0.0) : held;
}

double FluidLevel::readSettingOrNone(ObjFileReader& reader) {
    const double value = reader.readDouble();
    return std::isfinite(value) && value >= 0 ? value : -1;
}

void FluidLevel::readUpdateTime(ObjFileReader& reader) {
    // A damaged time would make every amount brought up from it NaN or infinite.
    lastNow = readSetting(reader, lastNow);
    lastTimeBase = readSetting(reader, lastTimeBase);
}
