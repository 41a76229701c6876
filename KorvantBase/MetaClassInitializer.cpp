#include "KorvantBase/MetaClassInitializer.h"

#include "KorvantBase/ClassNumbering.h"

namespace {

// Constructed on first use: registrations come from other libraries' static initialisers.
ClassNumbering& processNumbering() {
    static ClassNumbering numbering;
    return numbering;
}

} // namespace

MetaClassInitializer::MetaClassInitializer(XQHRuntimeClass* record) {
    processNumbering().enlist(record);
}

void MetaClassInitializer::init() {
    processNumbering().numberEnlisted();
}
