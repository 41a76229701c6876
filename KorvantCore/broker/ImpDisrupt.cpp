#include "KorvantCore/broker/ImpDisrupt.h"

std::unique_ptr<ResImporter> ImpDisrupt::clone(Node& owner, Way way) const {
    return std::make_unique<ImpDisrupt>(owner, this, way);
}
