#include "MetrivaSession.h"

#include "HandleRegistry.h"
#include "MetrivaValue.h"
#include "TextUtilities.h"

MetrivaSession_s::MetrivaSession_s()
    : tag(Metriva::sessionLiveTag), identifier(Metriva::newUuidText()) {
    Metriva::handleRegistry().add(this, Metriva::HandleType::session);
}

MetrivaSession_s::~MetrivaSession_s() {
    Metriva::handleRegistry().remove(this);
    tag = Metriva::sessionEndedTag;
}
