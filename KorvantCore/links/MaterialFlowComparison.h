// The parts of two matched material-flow objects that no attribute shows: the failure
// profiles of their stations and their importers with their service tables. What differs is
// added to the pair's entry as attribute records.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>

class CompTreeEntry;
class Failure;
class FailureManager;
class NwObj;
class ObjectComparison;
class ResImporter;

class KORVANT_CORE_API MaterialFlowComparison {
public:
    explicit MaterialFlowComparison(ObjectComparison& comparison) : comparison_(comparison) {}

    // CompState bits; 1 when the objects are no nodes.
    std::int32_t compareObjectExtras(CompTreeEntry& entry, NwObj& first, NwObj& second);
    // 1 the same, 64 the number of service groups differs, 128 a group's entries differ.
    static std::int32_t compareServiceTables(const ResImporter& first, const ResImporter& second);
    // Whether two failure profiles agree in their settings and distributions.
    static bool sameFailure(Failure& first, Failure& second);

private:
    std::int32_t compareFailures(CompTreeEntry& entry, const FailureManager* first,
                                 const FailureManager* second);
    std::int32_t compareImporters(CompTreeEntry& entry, NwObj& first, NwObj& second);
    void addRecord(CompTreeEntry& entry, const char* name, std::int32_t state, const char* text);

    ObjectComparison& comparison_;
};
