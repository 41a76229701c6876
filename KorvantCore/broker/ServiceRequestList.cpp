#include "KorvantCore/broker/ServiceRequestList.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/broker/ServiceAlternative.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/units/MatToken.h"

ServiceRequestList::ServiceRequestList(ResImporter& importer, MatToken* unit,
                                       const char* settingUpFor, EventCtl* controller)
    : importer_(&importer), controller_(controller) {
    importer.setRequest(this);
    setUnit(unit);
    if (settingUpFor)
        settingUpFor_ = settingUpFor;
    if (controller)
        statTime_ = controller->absoluteTime();
}

ServiceRequestList::~ServiceRequestList() {
    importer_->setRequest(nullptr);
    if (unit_)
        unit_->forgetIt();
}

MatToken* ServiceRequestList::unit() const {
    return unit_ ? static_cast<MatToken*>(unit_->getOLObject()) : nullptr;
}

void ServiceRequestList::setUnit(MatToken* unit) {
    if (unit_)
        unit_->forgetIt();
    unit_ = unit ? unit->getObjLink() : nullptr;
}

bool ServiceRequestList::hasValidChoice() const {
    return chosenIndex_ >= 0 &&
           chosenIndex_ < static_cast<std::int32_t>(importer_->alternatives().size());
}

std::int32_t ServiceRequestList::chosenAlternativeAmount() const {
    return hasValidChoice() ? importer_->alternatives()[chosenIndex_].totalAmount() : 0;
}
