/*
 * Carries one creation row between its members, its text block in an object file and the exporter
 * of a created worker. Writing leaves out the settings that are not set, and reading changes just
 * the members whose keywords turn up, so a newly constructed entry keeps its defaults for the
 * rest. Both use the names in the keyword rows, which readFrom() turns into ids for its switch.
 */
#include "KorvantCore/transport/WorkerCreationDataEntry.h"

#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/transport/NwWorker.h"

#include <algorithm>
#include <string>

namespace {

namespace CreationKey {
// Ids start at 1 because readFrom() takes 0 from the lookup as an unknown keyword.
enum Id : std::int32_t {
    templateWorker = 1,
    amountOfWorkers,
    speed,
    efficiency,
    shiftname,
    services,
    usedServices,
};

constinit const KeywordRow rows[] = {
    {templateWorker, "templateWorker"},
    {amountOfWorkers, "amountOfWorkers"},
    {speed, "speed"},
    {efficiency, "efficiency"},
    {shiftname, "shiftname"},
    {services, "services"},
    {usedServices, "usedServices"},
    {0, nullptr},
};

} // namespace CreationKey

} // namespace

constinit KeywordTable WorkerCreationDataEntry::keywords("WorkerCreationDataEntry",
                                                         CreationKey::rows);

WorkerCreationDataEntry::WorkerCreationDataEntry(NwWorker* workerClass) {
    if (workerClass)
        templateWorker.assignObject(workerClass);
}

void WorkerCreationDataEntry::addService(const char* name) {
    ExporterService service(name);
    // New services go to the end of the list. WorkerCreationTable::fill() depends on that order
    // when it walks the list backwards.
    if (std::find(services.begin(), services.end(), service) == services.end())
        services.push_back(std::move(service));
}

bool WorkerCreationDataEntry::sameAs(const WorkerCreationDataEntry& other) const {
    // The numbers are compared exactly, without a tolerance.
    return templateWorker == other.templateWorker && amountOfWorkers == other.amountOfWorkers &&
           speed == other.speed && efficiency == other.efficiency &&
           usedServices == other.usedServices &&
           shiftname.value_or("") == other.shiftname.value_or("") &&
           services.size() == other.services.size();
}

void WorkerCreationDataEntry::applyTo(WorkerExporter& exporter) const {
    // The bound is stricter than in writeTo(): a speed of 0 is written to the file but leaves the
    // exporter's speed alone.
    if (speed > 0)
        exporter.setSpeed(speed);
    if (efficiency > 0)
        exporter.setEfficiency(efficiency);
    if (shiftname)
        exporter.setShiftName(*shiftname);
    if (!services.empty())
        exporter.setServices(services);
}

void WorkerCreationDataEntry::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("workerCreationDataEntry");
    writer.writeKeyword("templateWorker");
    PathVar::writeTo(&templateWorker, writer);
    writer.writeKeyword("amountOfWorkers");
    writer.writeSpacedInt(amountOfWorkers);
    if (speed >= 0) {
        writer.writeKeyword("speed");
        writer.writeSpacedDouble(speed);
    }
    if (efficiency >= 0) {
        writer.writeKeyword("efficiency");
        writer.writeSpacedDouble(efficiency);
    }
    if (shiftname) {
        writer.writeKeyword("shiftname");
        writer.writeString(shiftname->c_str());
    }
    if (!services.empty()) {
        writer.writeKeyword("services");
        ExporterService::writeList(writer, services);
        // The column mask means something only together with the services, so without services it
        // is left out even when it is not 0.
        if (usedServices != 0) {
            writer.writeKeyword("usedServices");
            // With bit 31 set the mask is written as a negative number; the cast in readFrom()
            // turns it back into the same bits.
            writer.writeSpacedInt(static_cast<int>(usedServices));
        }
    }
    writer.endBlock();
}

void WorkerCreationDataEntry::readFrom(ObjFileReader& reader) {
    reader.readBlockKeywords([&](std::string_view keyword) {
        // A string_view need not end in a null character, so it is copied before its text is
        // passed on as a C string.
        const std::int32_t id = keywords.find(std::string(keyword).c_str());
        // Refused before consumeKeyword(), so an unknown keyword is not consumed here.
        if (id == 0)
            return false;
        reader.consumeKeyword();
        switch (id) {
        case CreationKey::templateWorker:
            templateWorker.readFrom(reader);
            break;
        case CreationKey::amountOfWorkers:
            amountOfWorkers = reader.readInt();
            break;
        case CreationKey::speed:
            speed = reader.readDouble();
            break;
        case CreationKey::efficiency:
            efficiency = reader.readDouble();
            break;
        case CreationKey::shiftname: {
            const char* text = reader.readString();
            // Constructing a string from a null pointer is undefined, hence the test. Either way
            // the shift counts as set afterwards.
            shiftname = text ? text : "";
            break;
        }
        case CreationKey::services:
            services = ExporterService::readList(reader);
            break;
        case CreationKey::usedServices:
            usedServices = static_cast<std::uint32_t>(reader.readInt());
            break;
        }
        return true;
    });
}
