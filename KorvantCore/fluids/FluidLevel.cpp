#include "KorvantCore/fluids/FluidLevel.h"

#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/fluids/NwFluidObj.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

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
    if (std::fabs(amount) < NwFluidObj::tolerance)
        amount = 0;
    else if (std::fabs(amount - volume) < NwFluidObj::tolerance)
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

void FluidLevel::readUpdateTime(ObjFileReader& reader) {
    lastNow = reader.readDouble();
    lastTimeBase = reader.readDouble();
}
