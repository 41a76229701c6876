/*
 * Compares the failure profiles and importers of two matched nodes and records the results in the
 * pair's entry. compareObjectExtras() checks that both are nodes, then runs compareFailures() and
 * compareImporters() and joins their state bits. Profiles are paired by name and importers by
 * slot; what has no partner is recorded for its side only. Importer attributes are left to the
 * shared ObjectComparison, while the service tables are compared here.
 */
#include "KorvantCore/links/MaterialFlowComparison.h"

#include "KorvantCore/broker/ImporterCollection.h"
#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/events/DistributedTime.h"
#include "KorvantCore/events/Failure.h"
#include "KorvantCore/events/FailureManager.h"
#include "KorvantCore/events/TimeGenerator.h"
#include "KorvantCore/links/CompArena.h"
#include "KorvantCore/links/CompTreeEntry.h"
#include "KorvantCore/links/ObjectComparison.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/MemberRow.h"

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The importer slots by kind, with their names in English and German.
struct SlotName {
    // The kind picks the slot in both collections. The English name also goes to the attribute
    // comparison whatever the model language is; the German one serves only for the names shown in
    // records.
    ResImporter::Kind kind;
    const char* english;
    const char* german;
};

// A hex escape runs on for as long as hex digits follow, so a changed name must not put a digit or
// a letter from a to f right after one; here "r" and "s" end them.
constexpr std::array<SlotName, 4> slotNames = {{
    {ResImporter::failureKind, "FailImp", "St\xC3\xB6rImp"},
    {ResImporter::setupKind, "SetupImp", "R\xC3\xBCstImp"},
    {ResImporter::processingKind, "Imp", "Imp"},
    {ResImporter::transportKind, "TransportImp", "TransportImp"},
}};

bool german() {
    return modelLanguage == memberGerman;
}

const char* failurePrefix() {
    return german() ? "St\xC3\xB6rungen." : "Failures.";
}

// The object must be a node, since the cast is unchecked; compareObjectExtras() makes sure of it.
// The result is null when the node has no carrier or one that is not a MatCarrier.
const FailureManager* failuresOf(NwObj& object) {
    auto* carrier = static_cast<Node&>(object).getCarrier();
    return carrier && carrier->isKindOf(MatCarrier::Class())
               ? &static_cast<MatCarrier*>(carrier)->failures()
               : nullptr;
}

// The slot's importer, unless the slot only lends another slot's (the set-up slot of a station
// whose set-up takes the processing resources): that one is compared under its own slot.
const ResImporter* ownImporter(const ImporterCollection* importers, ResImporter::Kind kind) {
    const ResImporter* importer = importers ? importers->at(kind) : nullptr;
    // A set-up slot that lends the processing importer holds one whose kind is processingKind, so
    // it counts as empty here and its differences are not recorded twice.
    return importer && importer->kind() == kind ? importer : nullptr;
}

// The distribution's kind and parameters.
std::string distributionText(const DistributedTime& time) {
    std::string text = std::to_string(time.getGenerator()->kindNumber()) + ":";
    time.getGenerator()->printParameters(text);
    return text;
}

} // namespace

// The names are not compared here, as compareFailures() pairs the profiles by name beforehand.
// Distributions are compared through their printed text, so two count as equal when that text is
// the same.
bool MaterialFlowComparison::sameFailure(Failure& first, Failure& second) {
    return first.ownFlags() == second.ownFlags() && first.isActive() == second.isActive() &&
           first.availabilityParamsActive() == second.availabilityParamsActive() &&
           first.mode() == second.mode() &&
           distributionText(first.start()) == distributionText(second.start()) &&
           distributionText(first.stop()) == distributionText(second.stop()) &&
           distributionText(first.duration()) == distributionText(second.duration()) &&
           distributionText(first.interval()) == distributionText(second.interval());
}

std::int32_t MaterialFlowComparison::compareServiceTables(const ResImporter& first,
                                                          const ResImporter& second) {
    const ResImporter::Alternatives& mine = first.alternatives();
    const ResImporter::Alternatives& theirs = second.alternatives();
    // Groups are compared by position, so a different count ends the comparison early: 3 groups
    // against 2 give compFormatDiffers without a look at their entries. The same groups in another
    // order give compContentDiffers.
    if (mine.size() != theirs.size())
        return compFormatDiffers;
    for (std::size_t i = mine.size(); i-- > 0;)
        if (mine[i].services() != theirs[i].services())
            return compContentDiffers;
    return compSame;
}

void MaterialFlowComparison::addRecord(CompTreeEntry& entry, const char* name, std::int32_t state,
                                       const char* text) {
    CompArena& arena = CompArena::shared();
    // The name is copied into the arena because callers pass the text of temporary strings, which
    // are gone after the call. The text goes into the second object's place only for
    // compOnlySecond, otherwise into the first's.
    entry.addRecord(arena.newRecord(arena.copy(name), state,
                                    state == compOnlySecond ? nullptr : text,
                                    state == compOnlySecond ? text : nullptr));
}

std::int32_t MaterialFlowComparison::compareObjectExtras(CompTreeEntry& entry, NwObj& first,
                                                         NwObj& second) {
    // This check has to stay ahead of the calls below, which cast both objects to Node unchecked.
    if (!first.isKindOf(Node::Class()) || !second.isKindOf(Node::Class()))
        return compSame;
    std::int32_t state = compareFailures(entry, failuresOf(first), failuresOf(second));
    // The bits are joined, not replaced, so compSame stays set beside any difference; test for the
    // difference bits rather than for compSame.
    state |= compareImporters(entry, first, second);
    return state;
}

std::int32_t MaterialFlowComparison::compareFailures(CompTreeEntry& entry,
                                                     const FailureManager* first,
                                                     const FailureManager* second) {
    std::int32_t state = compSame;
    const std::string prefix = failurePrefix();
    // Records each profile that has no partner and adds the side's bit only if there is one.
    // Without a matched list, all profiles of that manager count as unpaired.
    auto listOneSided = [&](const FailureManager& failures, std::int32_t side,
                            const std::vector<bool>* matched) {
        for (std::int32_t i = 0; i < failures.count(); ++i) {
            if (matched && (*matched)[static_cast<std::size_t>(i)])
                continue;
            addRecord(entry, (prefix + failures.at(i).name()).c_str(), side,
                      comparison_.formatDiffersText());
            state |= side;
        }
    };
    // With only one manager present, all its profiles are one-sided; with none, the state stays
    // compSame.
    if (!first || !second) {
        if (first)
            listOneSided(*first, compOnlyFirst, nullptr);
        if (second)
            listOneSided(*second, compOnlySecond, nullptr);
        return state;
    }
    // One flag for each profile, by index, on both sides. They keep a profile from being paired
    // twice and tell the final listing what is left over.
    std::vector<bool> matched(static_cast<std::size_t>(second->count()), false);
    std::vector<bool> mineMatched(static_cast<std::size_t>(first->count()), false);
    for (std::int32_t i = 0; i < first->count(); ++i) {
        Failure& mine = first->at(i);
        for (std::int32_t j = 0; j < second->count(); ++j) {
            Failure& theirs = second->at(j);
            // Among profiles of the same name, each takes the first partner still free: two named
            // "A" against one "A" give one pair and one record for the first side only.
            if (matched[static_cast<std::size_t>(j)] || std::strcmp(mine.name(), theirs.name()))
                continue;
            matched[static_cast<std::size_t>(j)] = true;
            mineMatched[static_cast<std::size_t>(i)] = true;
            bool same = sameFailure(mine, theirs);
            // A pair that agrees gets a record too, with the state compSame and no text.
            addRecord(entry, (prefix + mine.name()).c_str(), same ? compSame : compDiffers,
                      same ? nullptr : comparison_.contentDiffersText());
            if (!same)
                state |= compDiffers;
            break;
        }
    }
    // This must follow the pairing loop, since only then do the flags show which profiles stayed
    // alone.
    listOneSided(*first, compOnlyFirst, &mineMatched);
    listOneSided(*second, compOnlySecond, &matched);
    return state;
}

std::int32_t MaterialFlowComparison::compareImporters(CompTreeEntry& entry, NwObj& first,
                                                      NwObj& second) {
    const ImporterCollection* mine = static_cast<Node&>(first).importers();
    const ImporterCollection* theirs = static_cast<Node&>(second).importers();
    std::int32_t state = compSame;
    for (const SlotName& slot : slotNames) {
        const ResImporter* a = ownImporter(mine, slot.kind);
        const ResImporter* b = ownImporter(theirs, slot.kind);
        const std::string name = german() ? slot.german : slot.english;
        // A slot empty on both sides adds neither a record nor a bit.
        if (a && b) {
            state |= comparison_.compareImporterAttributes(entry, first, second, slot.english);
            std::int32_t tables = compareServiceTables(*a, *b);
            if (tables != compSame) {
                addRecord(entry, (name + ".Services").c_str(), tables,
                          tables == compFormatDiffers ? comparison_.formatDiffersText()
                                                      : comparison_.contentDiffersText());
                // The record keeps the exact table state, format or content, while the returned
                // state only gains compDiffers.
                state |= compDiffers;
            }
        } else if (a || b) {
            std::int32_t side = a ? compOnlyFirst : compOnlySecond;
            // An importer on one side only has its attributes listed for that side, and its
            // service table gets a one-sided record without being compared.
            comparison_.listImporterAttributes(entry, a ? first : second, slot.english, name, side);
            addRecord(entry, (name + ".Services").c_str(), side, comparison_.formatDiffersText());
            state |= side;
        }
    }
    return state;
}
