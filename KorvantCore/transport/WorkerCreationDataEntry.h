// One row of a worker pool's creation table: which worker class the pool copies at the start of
// a run, how many times, and the speed, efficiency, shift and services that the copies get
// instead of the class's.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/broker/ExporterService.h"
#include "KorvantCore/util/PathVar.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class KeywordTable;
class NwWorker;
class ObjFileReader;
class ObjFileWriter;
class WorkerExporter;

class KORVANT_CORE_API WorkerCreationDataEntry {
public:
    // The keys of the "workerCreationDataEntry" block.
    static KeywordTable keywords;
    // Settings below 0 are not set.
    static constexpr double unset = -1;

    // One worker of the class, nothing else set; without a class the worker is void.
    explicit WorkerCreationDataEntry(NwWorker* workerClass = nullptr);

    // Appends the service unless the entry has it.
    void addService(const char* name);
    // Equal in the worker, the amount, the settings, the used columns and the number of
    // services; the service names themselves are not compared.
    bool sameAs(const WorkerCreationDataEntry& other) const;
    // The settings the entry sets become the created worker's own.
    void applyTo(WorkerExporter& exporter) const;

    // "workerCreationDataEntry {", the entry's lines, "}".
    void writeTo(ObjFileWriter& writer) const;
    // The lines after "workerCreationDataEntry" up to the block's end.
    void readFrom(ObjFileReader& reader);

    PathVar templateWorker;
    std::int32_t amountOfWorkers = 1;
    double speed = unset;
    double efficiency = unset;
    std::optional<std::string> shiftname;
    std::vector<ExporterService> services;
    // Bit k: the k-th service column of a table layout holds a service (modulo 32).
    std::uint32_t usedServices = 0;
};
