// A station's importers, one slot per kind of job: 0 repair of failures, 1 set-up, 2 processing,
// 3 transport. With common resources the processing importer serves the set-up too and sits in
// slots 1 and 2; every operation over the collection handles it once. The station node owns the
// collection; each importer's owner is the station.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/broker/ResImporter.h"

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

class DocumentationPrinter;
class ImpDisrupt;
class ImpPlace;
class ImpTransport;
class KeywordTable;
class Node;
class NwWorkplace;
class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API ImporterCollection {
public:
    // The keys of the block: the slot and the importers' class keywords.
    static KeywordTable keywords;

    // Empty.
    explicit ImporterCollection(Node& station) : station_(&station) {}
    // A copy for another station: each importer cloned in the way, a shared set-up slot kept
    // shared.
    ImporterCollection(Node& station, const ImporterCollection& source, ResImporter::Way way);
    ~ImporterCollection();
    ImporterCollection(const ImporterCollection&) = delete;
    ImporterCollection& operator=(const ImporterCollection&) = delete;

    // The failure, processing and set-up importers are made where their slot is empty, each from
    // the class station's importer of its kind when there is one: a new processing importer
    // without one has common resources, and the set-up slot is then the processing importer.
    void fillSlots(const ImporterCollection* classCollection);

    ResImporter* at(int slot) const { return slots_[slot]; }
    ImpDisrupt* failureImporter() const;
    // The set-up importer: the processing importer while it has common resources.
    ResImporter* setUpImporter() const { return slots_[ResImporter::setupKind]; }
    ImpPlace* processingImporter() const;
    ImpTransport* transportImporter() const;
    // The importer whose request the station's set-up holds as the set-up ends: the one its
    // switches have serve the set-up, or one switched off during the set-up that still holds
    // the request it made while on (with common resources, while that request serves the
    // set-up).
    ResImporter* importerEndingSetUp() const;
    // The processing importer while it holds a request, switched off meanwhile or not: the
    // resources it took while on go back through it, and what they serve goes on.
    ImpPlace* importerHoldingProcessing() const;
    // The transport importer of a station whose units workers carry away, made in the way from
    // the model, or without one asking for one "StandardService"; a station that holds one
    // keeps it.
    void addTransportImporter(const ImpTransport* model, ResImporter::Way way);
    void removeTransportImporter();
    // The transport importer takes every setting it follows from its origin as its own.
    void makeTransportImporterOwn();

    // The processing importer's common resources changed: with them it takes the set-up slot and
    // the own set-up importer goes; without them the set-up slot gets a set-up importer of its
    // own, a duplicate of the processing importer, its inherited services those of the class
    // station's set-up importer.
    void commonResourcesChanged();

    // Each importer's lines once, in slot order.
    void printDocumentation(DocumentationPrinter& printer) const;
    // Adds to the station's set of controls in use the request, receive and release controls
    // of each importer that are set, each under the bit of its importer's kind.
    void addControlsInUse(std::uint64_t (&state)[2]) const;

    // The reset of a run: each importer's, in slot order, then the marks of running controls.
    void reset();
    // After each of the station's events: no control counts as running any more.
    void clearControlMarks();

    // The class station's importers changed or are new: each importer follows the one of its
    // slot there, the processing importer first, as its common resources may change the set-up
    // slot; a transport importer only when the class station has one.
    void followOrigin(const ImporterCollection& classCollection);

    // The member values of the source station's importers, each into the importer of its
    // kind; or, not from the source, what the origins up to it set.
    void copyMemberValuesFrom(Node* source, bool fromSource);

    // Keyword text: "impcoll" with each slot's importer, a shared set-up slot once. The reader
    // starts after the block keyword and skips a slot whose block is of no importer class.
    void writeTo(ObjFileWriter& writer) const;
    void readFrom(ObjFileReader& reader);
    // After loading: the importers take what they inherit; with common resources the
    // processing importer serves the set-up, without them a missing set-up importer is made
    // (with a debug line); missing importers are made as for a new station.
    void afterLoad(const ImporterCollection* classCollection);

    // The workplaces assigned to the station, in the order they were assigned.
    const std::vector<NwWorkplace*>& workplaces() const { return workplaces_; }
    void addWorkplace(NwWorkplace& workplace);
    void removeWorkplace(const NwWorkplace& workplace);

private:
    // Each importer once, in slot order.
    template <class Visit> void forEachImporter(Visit visit) const;
    void put(int slot, std::unique_ptr<ResImporter> importer);

    Node* station_;
    std::array<std::unique_ptr<ResImporter>, 4> owned_;
    std::array<ResImporter*, 4> slots_ = {};
    std::vector<NwWorkplace*> workplaces_;
};
