/*
 * Writes and reads the list of services an exporter offers as a count followed by one block per
 * service.
 */
#include "KorvantCore/broker/ExporterService.h"

#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <algorithm>
#include <string>

void ExporterService::writeList(ObjFileWriter& writer,
                                const std::vector<ExporterService>& services) {
    writer.writeSpacedInt(static_cast<int>(services.size()));
    for (const ExporterService& service : services) {
        writer.beginBlock("exp_serv");
        writer.writeKeyword("name");
        writer.writeString(service.text());
        writer.endBlock();
    }
}

// Repeated names keep their first place and empty ones are dropped, yet both use up the count: a
// count of 3 with the names "A", "A" and "" gives one service. A count of zero or below gives an
// empty list.
std::vector<ExporterService> ExporterService::readList(ObjFileReader& reader) {
    std::vector<ExporterService> names;
    // The count bounds the blocks read; it sizes nothing.
    for (int count = reader.readInt(); count > 0; --count) {
        const std::string_view keyword = reader.peekKeyword();
        std::string name;
        if (keyword == "exp_serv") {
            reader.consumeKeyword();
            reader.readBlockKeywords([&](std::string_view key) {
                if (key != "name")
                    return false;
                reader.consumeKeyword();
                const char* text = reader.readString();
                // A string must not be assigned from a null pointer, so a missing text becomes an
                // empty name, which is dropped below.
                name = text ? text : "";
                return true;
            });
        } else if (keyword == "skill") {
            // Older files name the service without a block.
            reader.consumeKeyword();
            const char* text = reader.readString();
            name = text ? text : "";
        } else {
            // The keyword was only peeked at, so it is left for the caller, and the list ends
            // early even if the count promised more.
            break;
        }
        if (name.empty())
            continue;
        ExporterService service(name);
        if (std::find(names.begin(), names.end(), service) == names.end())
            names.push_back(std::move(service));
    }
    return names;
}
