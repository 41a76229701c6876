#include "KorvantCore/registry/CoreRegistration.h"

#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantBase/Object.h"
#include "KorvantCore/registry/KeywordHash.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MemberNameIndex.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/registry/ModelComparisonData.h"
#include "KorvantCore/registry/RegistrationFault.h"

#include <vector>

namespace {

// The core's classes and start-up data. The order decides class numbers and member ids: add a
// class where its number belongs, never by the order of static initialisers.
const ClassRegistration coreRegistrations[] = {
    // Method-language constants and interpreter statics.
    {.members = &MethodLanguageStatics::arrayMembers},
    {.keywords = &MethodLanguageStatics::interpreterKeywords},
    {.keywords = &MethodLanguageStatics::frameKeywords},
    // Model comparison.
    {.keywords = &ModelComparisonData::settingsKeywords},
};

bool coreStarted = false;

std::vector<const ClassRegistration*>& ranRegistrations() {
    static std::vector<const ClassRegistration*> ran;
    return ran;
}

void run(const ClassRegistration& registration) {
    if (registration.takesClassNumber()) {
        std::int32_t number = ++uniqueClassIdCounter;
        if (registration.classNumber)
            *registration.classNumber = number;
    }
    if (registration.record)
        MetaClassInitializer queued(registration.record);
    if (registration.members)
        registration.members->registerRows();
    if (registration.keywords)
        registration.keywords->build();
    if (registration.classFactory)
        ClassFactory::registerClass(*registration.classFactory);
    if (const CarrierFactory::Registration* carrier = registration.carrierFactory)
        CarrierFactory::add(carrier->keyword, carrier->creator);
    if (registration.listFactory)
        ListFactory::add(*registration.listFactory);
    if (registration.elementFactory)
        ElementFactory::add(*registration.elementFactory);
    ranRegistrations().push_back(&registration);
}

} // namespace

std::span<const ClassRegistration> CoreRegistration::coreList() {
    return coreRegistrations;
}

void CoreRegistration::start(std::span<const ClassRegistration> extra) {
    if (coreStarted)
        RegistrationFault::stop("the core is started a second time.");
    coreStarted = true;
    for (const ClassRegistration& registration : coreRegistrations)
        run(registration);
    for (const ClassRegistration& registration : extra)
        run(registration);
    MetaClassInitializer::init();
    MemberNameIndex::buildPerfectHashes();
    buildKeywordTableNewSyntax();
}

bool CoreRegistration::started() {
    return coreStarted;
}

std::span<const ClassRegistration* const> CoreRegistration::registered() {
    return ranRegistrations();
}
