// The collection's block "impcoll" in its station's keyword text, and the repair of a station's
// importers after loading.
#include "KorvantCore/broker/ImpDisrupt.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImpSetup.h"
#include "KorvantCore/broker/ImpTransport.h"
#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/Console.h"

#include <string>

namespace {

namespace CollectionKey {
// 1 to n in row order, which the table checks when the core starts.
enum Id : std::int32_t { slot = 1, processing, failure, setUp, transport };

constinit const KeywordRow rows[] = {
    {slot, "apos"},       {processing, "imp_place"},    {failure, "imp_disrupt"},
    {setUp, "imp_setup"}, {transport, "imp_transport"}, {0, nullptr},
};
} // namespace CollectionKey

// A shell of the class the block keyword names, for the reader to fill; null for another
// keyword.
std::unique_ptr<ResImporter> shellFor(std::int32_t key, Node& station) {
    switch (key) {
    case CollectionKey::processing:
        return std::make_unique<ImpPlace>(station, nullptr, ResImporter::readShellWay);
    case CollectionKey::failure:
        return std::make_unique<ImpDisrupt>(station, nullptr, ResImporter::readShellWay);
    case CollectionKey::setUp:
        return std::make_unique<ImpSetup>(station, nullptr, ResImporter::readShellWay);
    case CollectionKey::transport:
        return std::make_unique<ImpTransport>(station, nullptr, ResImporter::readShellWay);
    default:
        return nullptr;
    }
}

} // namespace

constinit KeywordTable ImporterCollection::keywords("ImporterCollection", CollectionKey::rows);

void ImporterCollection::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("impcoll");
    for (int slot = 0; slot < 4; ++slot) {
        if (!owned_[slot])
            continue;
        writer.writeKeyword("apos");
        writer.writeSpacedInt(slot);
        owned_[slot]->writeTo(writer);
    }
    writer.endBlock();
}

void ImporterCollection::readFrom(ObjFileReader& reader) {
    reader.readBlockKeywords([&](std::string_view keyword) {
        if (keywords.find(std::string(keyword).c_str()) != CollectionKey::slot)
            return false;
        reader.consumeKeyword();
        const int slot = reader.readInt();
        std::unique_ptr<ResImporter> importer =
            shellFor(keywords.find(reader.peekKeyword()), *station_);
        // Each slot holds the importer of its own kind, which the station takes it for; the
        // block of another kind is skipped as unknown.
        if (!importer || slot != importer->kind())
            return true;
        reader.consumeKeyword();
        importer->readFrom(reader);
        // A slot read twice keeps the later importer: the file's links to the earlier one's
        // number must find nothing.
        if (owned_[slot])
            ObjFileReader::forgetSavedRecord(owned_[slot].get());
        put(slot, std::move(importer));
        return true;
    });
}

void ImporterCollection::afterLoad(const ImporterCollection* classCollection) {
    for (int slot = 0; slot < 4; ++slot)
        if (owned_[slot])
            owned_[slot]->takeValuesFromOrigin(classCollection ? classCollection->slots_[slot]
                                                               : nullptr);
    // A model saved during its run goes on without a reset: an importer whose request its
    // broker did not give back finds its broker by the path now.
    for (const std::unique_ptr<ResImporter>& importer : owned_)
        if (importer && !importer->request())
            importer->resolveBroker();
    ImpPlace* processing = processingImporter();
    if (!processing) {
        fillSlots(classCollection);
        return;
    }
    if (processing->hasCommonResources()) {
        // A separate set-up importer left from before goes: the processing importer serves.
        owned_[ResImporter::setupKind].reset();
        slots_[ResImporter::setupKind] = processing;
    } else if (!slots_[ResImporter::setupKind]) {
        const std::string line = "Setup importer is missing in " + station_->getPath().value_or("");
        consoleWriteLine(line.c_str(), consoleDebug);
        put(ResImporter::setupKind,
            std::make_unique<ImpSetup>(*station_, nullptr, ResImporter::newWay));
    }
    fillSlots(classCollection);
}
