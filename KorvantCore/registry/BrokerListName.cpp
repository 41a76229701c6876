#include "KorvantCore/registry/BrokerListName.h"

#include "KorvantCore/registry/MemberRow.h"

namespace {

struct ListName {
    std::int32_t id;
    const char* text;
    std::int32_t language;
};

constexpr ListName listNames[] = {
    {1, "OpenImporters", memberEnglish},
    {1, "UnbefriedigteImporter", memberGerman},
    {2, "SatisfiedImporters", memberEnglish},
    {2, "BefriedigteImporter", memberGerman},
    {3, "AdministratedExporters", memberEnglish},
    {3, "VerwalteteExporter", memberGerman},
    {4, "OfferedServices", memberEnglish},
    {4, "AngeboteneDienste", memberGerman},
    {0, nullptr, 0},
};

} // namespace

const char* brokerListName(std::int32_t id) {
    const char* english = nullptr;
    for (const ListName* row = listNames; row->id != 0; ++row) {
        if (row->id != id)
            continue;
        if (row->language == modelLanguage || row->language == memberBothLanguages)
            return row->text;
        if (row->language == memberEnglish)
            english = row->text;
    }
    return english;
}
