#include "KorvantCore/broker/ImpPlace.h"

#include "KorvantCore/broker/ResBroker.h"
#include "KorvantCore/broker/ServiceRequestList.h"

ImpPlace::ImpPlace(Node& owner, const ImpPlace* origin, Way way) : ResImporter(owner, origin, way) {
    if (!origin)
        setFlag(way == readShellWay ? commonResources : commonResources | ownCommonResources, true);
}

std::unique_ptr<ResImporter> ImpPlace::clone(Node& owner, Way way) const {
    return std::make_unique<ImpPlace>(owner, this, way);
}

bool ImpPlace::requestServices(EventCtl* controller, MatToken* unit, const char* setupType,
                               int mode, bool fromControl) {
    mode_ = mode;
    return ResImporter::requestServices(controller, unit, setupType, mode, fromControl);
}

bool ImpPlace::finishJob(EventCtl*, MatToken* unit) {
    ServiceRequestList* own = request();
    if (own && broker() && own->unit() == unit)
        broker()->releaseRequest(*own);
    return false;
}
