#include "KorvantCore/broker/ImpSetup.h"

std::unique_ptr<ResImporter> ImpSetup::clone(Node& owner, Way way) const {
    return std::make_unique<ImpSetup>(owner, this, way);
}
