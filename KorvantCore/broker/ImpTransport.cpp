#include "KorvantCore/broker/ImpTransport.h"

std::unique_ptr<ResImporter> ImpTransport::clone(Node& owner, Way way) const {
    return std::make_unique<ImpTransport>(owner, this, way);
}
