// The worker exporter's "WorkerExporter" block in the model file.
#include "KorvantBase/ObjLink.h"
#include "KorvantCore/broker/WorkerExporter.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/transport/NwWorker.h"
#include "KorvantCore/transport/NwWorkerPool.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

namespace {

Object* savedWorkerExporterObject(std::uint64_t number) {
    if (number == 0 || number > static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber))
        return nullptr;
    Object* found = ObjFileReader::lookupSavedObject(static_cast<int>(number), true);
    if (!found)
        reportMissingRelocation(number);
    return found;
}

} // namespace

void WorkerExporter::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("WorkerExporter");
    writeSharedLines(writer);
    writeControlLines(writer);
    writeUnavailableByUserLine(writer);
    writeStatisticsLines(writer);
    if (ownSpeed_) {
        writer.writeKeyword("speed");
        writer.writeSpacedDouble(speed_);
    }
    if (ownEfficiency_) {
        writer.writeKeyword("efficiency");
        writer.writeSpacedDouble(efficiency_);
    }
    if (ownShiftName_ && shiftName_) {
        writer.writeKeyword("shiftname");
        writer.writeString(shiftName_->c_str());
    }
    walk_.writeTo(writer);
    if (!deliveryService_.empty()) {
        writer.writeKeyword("servnameForDeliv");
        writer.writeString(deliveryService_.c_str());
    }
    if (const OLObject* unit = servedUnit_ ? servedUnit_->getOLObject() : nullptr) {
        writer.writeKeyword("mediatedForToken");
        writer.writeObjectRef(dynamic_cast<const Object*>(unit));
    }
    if (pool_) {
        writer.writeKeyword("myWorkerPool");
        writer.writeObjectRef(pool_);
    }
    if (remDeliver_)
        writer.writeKeyword("remDeliver");
    if (failures_.count() > 0) {
        writer.beginBlock("failureManager");
        failures_.writeTo(writer);
        writer.endBlock();
    }
    writeBrokerPathLine(writer);
    shiftLink_.writeTo(writer);
    writer.endBlock();
}

// A worker handles in its time divided by its efficiency: 0 from a file would stall it for
// good and a negative value end its handling at once, so the file's value is refused.
void WorkerExporter::readEfficiency(double efficiency) {
    if (efficiency > 0 && std::isfinite(efficiency)) {
        efficiency_ = efficiency;
        ownEfficiency_ = true;
        return;
    }
    const std::string note = "Worker: efficiency " + std::to_string(efficiency) +
                             " is not a positive number; " + std::to_string(efficiency_) +
                             " is used.";
    consoleWriteLine(note.c_str(), consoleMessage);
}

void WorkerExporter::readFrom(ObjFileReader& reader) {
    ReadSettings settings = currentSettings();
    // A worker read from a file holds only what its block says as its own.
    ownSpeed_ = ownEfficiency_ = ownShiftName_ = false;
    reader.readBlockKeywords([&](std::string_view keyword) {
        if (readSharedLine(keyword, reader, settings))
            return true;
        if (keyword == "speed") {
            reader.consumeKeyword();
            speed_ = reader.readDouble();
            ownSpeed_ = true;
        } else if (keyword == "efficiency") {
            reader.consumeKeyword();
            readEfficiency(reader.readDouble());
        } else if (keyword == "shiftname") {
            reader.consumeKeyword();
            const char* text = reader.readString();
            shiftName_ = text ? std::optional<std::string>(text) : std::nullopt;
            ownShiftName_ = true;
        } else if (keyword == "servnameForDeliv") {
            reader.consumeKeyword();
            const char* text = reader.readString();
            deliveryService_ = text ? text : "";
        } else if (keyword == "mediatedForToken") {
            reader.consumeKeyword();
            savedUnit_ = reader.readHex64();
        } else if (keyword == "workerGPS") {
            reader.consumeKeyword();
            walk_.readFrom(reader);
        } else if (keyword == "myWorkerPool") {
            reader.consumeKeyword();
            savedPool_ = reader.readHex64();
        } else if (keyword == "remDeliver") {
            reader.consumeKeyword();
            remDeliver_ = true;
        } else if (keyword == "failureManager") {
            reader.consumeKeyword();
            while (reader.nextBlockKeyword())
                if (!failures_.readFrom(reader))
                    reader.skipKeyword();
        } else {
            return shiftLink_.readFrom(reader);
        }
        return true;
    });
    loadSettings(settings.capacity, settings.priority, std::move(settings.services),
                 settings.available);
}

void WorkerExporter::relocate() {
    if (savedPool_) {
        // A pool that lists the worker has claimed it already; the worker's own note yields.
        if (!pool_)
            pool_ = dynamic_cast<NwWorkerPool*>(savedWorkerExporterObject(savedPool_));
        savedPool_ = 0;
    }
    if (savedUnit_) {
        forgetServedUnit();
        if (auto* unit = dynamic_cast<OLObject*>(savedWorkerExporterObject(savedUnit_)))
            servedUnit_ = unit->getObjLink();
        savedUnit_ = 0;
    }
    walk_.relocate();
    failures_.resolveLoadedLinks();
}

void WorkerExporter::afterLoad(int phase) {
    failures_.afterLoad(phase);
    if (phase == 0)
        joinNamedPool();
    if (phase != 1)
        return;
    // A speed of a damaged file would stop the worker.
    if (!(speed_ > 0))
        speed_ = leastSpeed;
    // Read without a route, the worker is at home: else it would never count as there.
    if (pool_ && walk_.routeSize() == 0)
        walk_.startAtPool(*pool_);
    // Only created workers are offered; a class read registered leaves its broker. A worker the
    // broker's record names is registered already: its path, a link, may still be unresolved.
    if (worker().isClass())
        registerWith(nullptr);
    else if (!broker())
        registerAtPath();
}

void WorkerExporter::joinNamedPool() {
    if (!pool_)
        return;
    const std::vector<NwWorker*>& listed = pool_->assignedWorkers();
    if (std::find(listed.begin(), listed.end(), &worker()) != listed.end())
        return;
    // Unlisted, the pool would neither delete the worker nor let it go before it is itself
    // deleted.
    const std::string note = "The worker " + std::string(worker().getName()) +
                             " was not listed by its worker pool " +
                             pool_->getPath().value_or(pool_->getName()) + " and joins it.";
    consoleWriteLine(note.c_str(), consoleMessage);
    pool_->addWorker(worker());
}
