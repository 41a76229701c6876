/*
 * Keeps a station's importers in two parallel arrays: owned_ holds each importer's lifetime,
 * slots_ is what lookups by job go through. They differ in one case only: with common resources
 * slots_ has the processing importer under the set-up kind as well, while owned_ is empty there.
 * Loops over owned_ therefore meet a shared importer once, and code that goes through slots_ has
 * to compare the two entries itself. Whatever changes the processing importer's common resources
 * must bring the set-up slot into line afterwards. Settings that are not a station's own come from
 * the same slot of the class station's collection.
 */
#include "KorvantCore/broker/ImporterCollection.h"

#include "KorvantCore/broker/ImpDisrupt.h"
#include "KorvantCore/broker/ImpPlace.h"
#include "KorvantCore/broker/ImpSetup.h"
#include "KorvantCore/broker/ImpTransport.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/transport/NwWorkplace.h"
#include "KorvantCore/util/ControlInUse.h"

#include <algorithm>

namespace {

// What a transport importer made without a model asks for.
constexpr const char* standardService = "StandardService";

// The bits of the request, receive and release controls in the station's set of controls in
// use, by importer kind: failure, set-up, processing, transport.
constexpr std::uint32_t importerControlBits[4][3] = {
    {60, 49, 55},
    {61, 50, 56},
    {62, 51, 57},
    {63, 52, 58},
};

} // namespace

// The workplace list is not copied; the new collection starts with none.
ImporterCollection::ImporterCollection(Node& station, const ImporterCollection& source,
                                       ResImporter::Way way)
    : station_(&station) {
    for (int slot = 0; slot < 4; ++slot)
        if (source.owned_[slot])
            put(slot, source.owned_[slot]->clone(station, way));
    // A shared set-up slot has no owned importer, so the loop above left it null. It must point to
    // the new clone, not to the source's importer, which belongs to another station.
    if (source.slots_[ResImporter::setupKind] &&
        source.slots_[ResImporter::setupKind] == source.slots_[ResImporter::processingKind])
        slots_[ResImporter::setupKind] = slots_[ResImporter::processingKind];
}

// The loop runs over a copy of the list, so a workplace that removes itself from this collection
// during the call does not upset the iteration.
ImporterCollection::~ImporterCollection() {
    // The workplaces stay, unassigned.
    for (NwWorkplace* workplace : std::vector<NwWorkplace*>(workplaces_))
        workplace->stationGone();
}

// Replacing an importer destroys the one the slot owned before, so pointers to it taken earlier
// are no longer valid.
void ImporterCollection::put(int slot, std::unique_ptr<ResImporter> importer) {
    // Taken before the move, which leaves `importer` null.
    slots_[slot] = importer.get();
    owned_[slot] = std::move(importer);
}

void ImporterCollection::fillSlots(const ImporterCollection* classCollection) {
    auto origin = [&](int slot) {
        return classCollection ? classCollection->slots_[slot] : nullptr;
    };
    if (!slots_[ResImporter::failureKind])
        put(ResImporter::failureKind,
            std::make_unique<ImpDisrupt>(*station_,
                                         static_cast<ImpDisrupt*>(origin(ResImporter::failureKind)),
                                         ResImporter::newWay));
    // Comes before the set-up slot, whose filling depends on whether this importer has common
    // resources.
    if (!slots_[ResImporter::processingKind])
        put(ResImporter::processingKind,
            std::make_unique<ImpPlace>(*station_,
                                       static_cast<ImpPlace*>(origin(ResImporter::processingKind)),
                                       ResImporter::newWay));
    if (slots_[ResImporter::setupKind])
        return;
    if (processingImporter()->hasCommonResources()) {
        slots_[ResImporter::setupKind] = slots_[ResImporter::processingKind];
        return;
    }
    // The class's set-up slot holds its own set-up importer only without common resources.
    ResImporter* classSetUp = origin(ResImporter::setupKind);
    // With common resources the class's slot holds an ImpPlace, which must not be cast to
    // ImpSetup; the new importer then gets no origin.
    const bool separate = classSetUp && classSetUp->kind() == ResImporter::setupKind;
    put(ResImporter::setupKind,
        std::make_unique<ImpSetup>(*station_,
                                   separate ? static_cast<ImpSetup*>(classSetUp) : nullptr,
                                   ResImporter::newWay));
}

void ImporterCollection::commonResourcesChanged() {
    ImpPlace* processing = processingImporter();
    if (!processing)
        return;
    if (processing->hasCommonResources()) {
        owned_[ResImporter::setupKind].reset();
        slots_[ResImporter::setupKind] = processing;
        return;
    }
    // A set-up importer that is already separate stays as it is, so a repeated call changes
    // nothing.
    if (slots_[ResImporter::setupKind] != processing)
        return;
    auto setUp = std::make_unique<ImpSetup>(*station_, *processing);
    const ImporterCollection* classCollection = station_->classImporters();
    const ResImporter* classSetUp =
        classCollection ? classCollection->slots_[ResImporter::setupKind] : nullptr;
    // The duplicate brought along the processing importer's services. Where these are not its own,
    // the class's set-up services replace them, passed with false so that they still count as
    // inherited.
    if (!setUp->hasFlag(ResImporter::ownAlternatives) && classSetUp)
        setUp->setServiceSets(classSetUp->alternatives(), false);
    put(ResImporter::setupKind, std::move(setUp));
}

// The cast relies on each slot but the set-up one holding only its own kind; an empty slot gives
// null.
ImpDisrupt* ImporterCollection::failureImporter() const {
    return static_cast<ImpDisrupt*>(slots_[ResImporter::failureKind]);
}

ImpPlace* ImporterCollection::processingImporter() const {
    return static_cast<ImpPlace*>(slots_[ResImporter::processingKind]);
}

ImpTransport* ImporterCollection::transportImporter() const {
    return static_cast<ImpTransport*>(slots_[ResImporter::transportKind]);
}

ResImporter* ImporterCollection::importerEndingSetUp() const {
    if (ResImporter* active = station_->setUpResourceImporter())
        return active;
    ResImporter* setUp = slots_[ResImporter::setupKind];
    if (!setUp || !setUp->request())
        return nullptr;
    // A separate set-up importer's request can only be for the set-up. A shared one's may be for
    // the processing: in mode 2 the result is null, and the request is left to the processing.
    return setUp != slots_[ResImporter::processingKind] ||
                   processingImporter()->mode() == ImpPlace::setUpMode
               ? setUp
               : nullptr;
}

ImpPlace* ImporterCollection::importerHoldingProcessing() const {
    ImpPlace* processing = processingImporter();
    return processing && processing->request() ? processing : nullptr;
}

template <class Visit> void ImporterCollection::forEachImporter(Visit visit) const {
    for (const std::unique_ptr<ResImporter>& importer : owned_)
        if (importer)
            visit(*importer);
}

void ImporterCollection::printDocumentation(DocumentationPrinter& printer) const {
    forEachImporter(
        [&printer](const ResImporter& importer) { importer.printDocumentation(printer); });
}

void ImporterCollection::addControlsInUse(std::uint64_t (&state)[2]) const {
    forEachImporter([&state](const ResImporter& importer) {
        // Chosen by kind, not slot, so a shared importer's controls appear under processing only.
        const auto& bits = importerControlBits[importer.kind()];
        // The processing importer's release control has bit 57: 57 / 64 picks state[0], 57 % 64
        // the bit in it. The one shifted must be 64 bits wide, as these positions lie beyond a
        // 32-bit int.
        for (int which = ResImporter::requestControl; which <= ResImporter::releaseControl; ++which)
            if (controlInUse(&importer.control(static_cast<ResImporter::Control>(which))))
                state[bits[which] / 64] |= std::uint64_t{1} << (bits[which] % 64);
    });
}

void ImporterCollection::reset() {
    forEachImporter([](ResImporter& importer) { importer.reset(); });
    clearControlMarks();
}

void ImporterCollection::followOrigin(const ImporterCollection& classCollection) {
    for (int slot : {ResImporter::processingKind, ResImporter::setupKind, ResImporter::failureKind,
                     ResImporter::transportKind}) {
        // Read anew in each round, since the processing importer's turn may have replaced the
        // set-up importer.
        ResImporter* importer = slots_[slot];
        const ResImporter* origin = classCollection.slots_[slot];
        // A shared importer has already followed its origin in the processing round; a second pass
        // would set it against the class's set-up slot.
        if (!importer || !origin ||
            (slot == ResImporter::setupKind && importer == slots_[ResImporter::processingKind]))
            continue;
        importer->followOrigin(*origin);
    }
}

void ImporterCollection::copyMemberValuesFrom(Node* source, bool fromSource) {
    forEachImporter(
        [&](ResImporter& importer) { importer.copyMemberValuesFrom(source, fromSource); });
}

void ImporterCollection::clearControlMarks() {
    forEachImporter([](ResImporter& importer) { importer.clearControlMarks(); });
}

void ImporterCollection::addTransportImporter(const ImpTransport* model, ResImporter::Way way) {
    if (slots_[ResImporter::transportKind])
        return;
    if (model) {
        put(ResImporter::transportKind, model->clone(*station_, way));
        return;
    }
    // Without a model `way` plays no part.
    auto importer = std::make_unique<ImpTransport>(*station_, nullptr, ResImporter::newWay);
    ServiceAlternative standard;
    standard.addService(standardService, 1);
    importer->setServiceSets({standard}, true);
    put(ResImporter::transportKind, std::move(importer));
}

void ImporterCollection::removeTransportImporter() {
    owned_[ResImporter::transportKind].reset();
    slots_[ResImporter::transportKind] = nullptr;
}

void ImporterCollection::makeTransportImporterOwn() {
    const ResImporter* importer = slots_[ResImporter::transportKind];
    // One setting still inherited is enough to go on; only with all the bits set is there nothing
    // to do.
    if (!importer || (importer->flags() & ResImporter::allOwnBits) == ResImporter::allOwnBits)
        return;
    // The clone is complete before put destroys the importer it was made from.
    put(ResImporter::transportKind, importer->clone(*station_, ResImporter::copyWay));
}

void ImporterCollection::addWorkplace(NwWorkplace& workplace) {
    // A workplace added twice keeps its first position.
    if (std::find(workplaces_.begin(), workplaces_.end(), &workplace) == workplaces_.end())
        workplaces_.push_back(&workplace);
}

void ImporterCollection::removeWorkplace(const NwWorkplace& workplace) {
    // The others keep their order; one not in the list changes nothing.
    workplaces_.erase(std::remove(workplaces_.begin(), workplaces_.end(), &workplace),
                      workplaces_.end());
}
