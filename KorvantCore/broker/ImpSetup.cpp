#include "KorvantCore/broker/ImpSetup.h"

ImpSetup::ImpSetup(Node& owner, const ResImporter& processing)
    : ResImporter(owner, &processing, duplicateWay) {
    setFlag(commonResources | ownCommonResources, false);
}

std::unique_ptr<ResImporter> ImpSetup::clone(Node& owner, Way way) const {
    return std::make_unique<ImpSetup>(owner, this, way);
}
