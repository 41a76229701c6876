// A transporter's loading bay: a matrix of places, a line on which the units stand in a row, or
// an accumulating line that moves them itself. Its type changes only while the bay, and the bay
// of every derived transporter that follows it, is empty.
#include "KorvantCore/carriers/ArrayCarrier.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/PE_ActiveLine.h"
#include "KorvantCore/elements/PE_PassiveLine.h"
#include "KorvantCore/objects/Carrier.h"
#include "KorvantCore/reports/MergeReport.h"
#include "KorvantCore/transport/LoadBayWindows.h"
#include "KorvantCore/transport/Vehicle.h"
#include "KorvantCore/units/MatTokenVectorGraphics.h"

#include <memory>

namespace {

// Carried units lie crosswise on an accumulating line, lengthwise otherwise.
int anilineDirectionOf(Vehicle::LoadBayType type) {
    return type == Vehicle::accumulatingLineBay ? 2 : 1;
}

} // namespace

std::unique_ptr<MatCarrier> Vehicle::makeLoadBay(LoadBayType type) {
    std::unique_ptr<MatCarrier> bay;
    if (type == matrixBay) {
        bay = std::make_unique<ArrayCarrier>(*this, nullptr, modeNewClass);
    } else {
        auto line = std::make_unique<SingleCarrier>(*this, nullptr, modeNewClass);
        std::unique_ptr<PE_Line> element;
        if (type == accumulatingLineBay)
            element = std::make_unique<PE_ActiveLine>(nullptr);
        else
            element = std::make_unique<PE_PassiveLine>(nullptr);
        element->setLength(length());
        line->setElement(std::move(element));
        bay = std::move(line);
    }
    // Only the accumulating line moves its units itself.
    bay->setActive(type == accumulatingLineBay);
    bay->setResourceType(transportResource, true);
    return bay;
}

MatTokenVectorGraphics Vehicle::defaultVectorGraphics() const {
    MatTokenVectorGraphics settings = MatToken::defaultVectorGraphics();
    settings.fillColor = 0xD2D2D2;
    settings.borderColor = 0x0082FF;
    settings.directionArrow = true;
    settings.anilineDirection = anilineDirectionOf(loadBayType());
    return settings;
}

Vehicle::LoadBayType Vehicle::loadBayType() const {
    if (hasVehicleFlag(matrixLoadBay))
        return matrixBay;
    const auto* line = dynamic_cast<const SingleCarrier*>(getCarrier());
    return line && dynamic_cast<const PE_ActiveLine*>(line->getElement()) ? accumulatingLineBay
                                                                          : lineBay;
}

MatCarrier* Vehicle::accumulatingBay() {
    return loadBayType() == accumulatingLineBay ? MatCarrier::carrierOf(this) : nullptr;
}

bool Vehicle::canChangeLoadBay() const {
    const MatCarrier* bay = MatCarrier::carrierOf(this);
    if (bay && bay->unitCount() > 0)
        return false;
    for (std::int32_t index = 0; index < derivativeCount(); ++index)
        if (const auto* derived = dynamic_cast<const Vehicle*>(derivativeAt(index));
            derived && !(derived->furtherOwn_ & ownLoadBayType) && !derived->canChangeLoadBay())
            return false;
    return true;
}

void Vehicle::followLoadBayTypeOf(const Vehicle& origin) {
    const LoadBayType type = origin.loadBayType();
    if ((furtherOwn_ & ownLoadBayType) || type == loadBayType() || setLoadBayType(type))
        return;
    furtherOwn_ |= ownLoadBayType;
    makeIconsOwn();
    MergeReport::reportDeactivatedInheritance(*this, origin, "MatrixLoadBay");
}

bool Vehicle::setLoadBayType(LoadBayType type) {
    if (type == loadBayType())
        return true;
    if (!canChangeLoadBay())
        return false;
    vflags_ = type == matrixBay ? vflags_ | matrixLoadBay : vflags_ & ~matrixLoadBay;
    // The controls window shows the rows of the old loading bay: it goes unapplied.
    if (LoadBayWindows* windows = LoadBayWindows::installed())
        windows->closeUnapplied(*this);
    // A bay of the origin's type is derived from the origin's, so that its settings follow.
    const auto* origin = dynamic_cast<const Vehicle*>(this->origin());
    const auto* theirs = origin ? dynamic_cast<const Carrier*>(origin->getCarrier()) : nullptr;
    // The icons show the new bay: the origin's icons, whose places it has, or their own fitted
    // to it.
    if (theirs && origin->loadBayType() == type) {
        setCarrier(theirs->cloneCarrier(*this, modeDerive));
        takeIconStructuresOf(*origin);
        resetAnilineDirection(*origin);
    } else {
        setCarrier(makeLoadBay(type));
        const auto* grid = dynamic_cast<const ArrayCarrier*>(getCarrier());
        fitIconsToLoadBay(type, grid ? grid->placeCount() : 1);
        setAnilineDirection(anilineDirectionOf(type));
    }
    if (EventCtl* controller = getEventCtl())
        MatCarrier::carrierOf(this)->resetStatistics(*controller);
    for (std::int32_t index = 0; index < derivativeCount(); ++index) {
        auto* derived = dynamic_cast<Vehicle*>(derivativeAt(index));
        if (!derived)
            continue;
        if (!derived->ownsLoadBayType()) {
            derived->setLoadBayType(type);
            continue;
        }
        // Its bay no longer follows this one: it keeps the resource type as its own, its
        // carried units keep lying as its own bay lays them, and its icons keep showing them
        // where this one's icons changed.
        if (!derived->icons().ownsEntries() && !derived->icons().sharesEntriesWith(icons()))
            derived->makeIconsOwn();
        if (auto* bay = dynamic_cast<MatCarrier*>(derived->getCarrier());
            bay && !bay->owns(MatCarrier::ownResourceType))
            bay->setResourceType(bay->resourceType(), true);
        if (const MatTokenVectorGraphics* settings = derived->vectorGraphics();
            settings && (!derived->hasFlag(ownVectorgraphic) ||
                         !(settings->ownBits & MatTokenVectorGraphics::ownAnilineDirection)))
            derived->setAnilineDirection(anilineDirectionOf(derived->loadBayType()));
    }
    return true;
}

bool Vehicle::takeLoadBayType(LoadBayType type, bool own) {
    const auto* origin = dynamic_cast<const Vehicle*>(this->origin());
    if (!origin)
        own = true;
    if (!setLoadBayType(own ? type : origin->loadBayType()))
        return false;
    furtherOwn_ = own ? furtherOwn_ | ownLoadBayType : furtherOwn_ & ~ownLoadBayType;
    return true;
}
