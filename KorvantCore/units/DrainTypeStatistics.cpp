#include "KorvantCore/units/DrainTypeStatistics.h"

#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/NameCompare.h"

#include <cstring>

bool DrainTypeStatistics::NameLess::operator()(const std::string& a, const std::string& b) const {
    return compareNamesNoCase(a.c_str(), b.c_str()) < 0;
}

bool DrainTypeStatistics::NameLess::operator()(const std::string& a, const char* b) const {
    return compareNamesNoCase(a.c_str(), b) < 0;
}

bool DrainTypeStatistics::NameLess::operator()(const char* a, const std::string& b) const {
    return compareNamesNoCase(a, b.c_str()) < 0;
}

void DrainTypeStatistics::book(const MatToken& unit, const EventCtl* controller) {
    const double now = controller ? controller->absoluteTime() : 0;
    const char* name = unit.getName();
    for (const char* entry : {name ? name : "", ""})
        findOrAdd(entry).book(unit, now, now - start, controller != nullptr);
}

TypeStatistics& DrainTypeStatistics::findOrAdd(const char* name) {
    // Found without a key of its own: booking a known name allocates nothing.
    const auto found = entries_.find(name);
    if (found != entries_.end())
        return *found->second;
    return *entries_.emplace(name, std::make_unique<TypeStatistics>()).first->second;
}

const TypeStatistics* DrainTypeStatistics::find(const char* name) const {
    const auto found = entries_.find(name);
    return found != entries_.end() ? found->second.get() : nullptr;
}

void DrainTypeStatistics::clear() {
    entries_.clear();
}

std::size_t DrainTypeStatistics::memUsage() const {
    std::size_t bytes = sizeof(*this);
    for (const auto& [name, figures] : entries_)
        bytes += sizeof(TypeStatistics) + name.size();
    return bytes;
}

void DrainTypeStatistics::writeTo(ObjFileWriter& writer) const {
    writer.beginBlock("typeStatistics");
    if (start != 0) {
        writer.writeKeyword("start");
        writer.writeSpacedDouble(start);
    }
    for (const auto& [name, figures] : entries_) {
        writer.writeKeyword("muName");
        writer.writeString(name.c_str());
        figures->writeTo(writer);
    }
    writer.endBlock();
}

void DrainTypeStatistics::readFrom(ObjFileReader& reader) {
    // The entry whose "mappedParameters" block comes next.
    TypeStatistics* entry = nullptr;
    for (const char* keyword = reader.peekKeyword(); *keyword; keyword = reader.peekKeyword()) {
        if (std::strcmp(keyword, "}") == 0) {
            reader.consumeKeyword();
            return;
        }
        const std::int32_t key = TypeStatistics::keywords.find(keyword);
        if (key == TypeStatistics::startKey) {
            reader.consumeKeyword();
            start = reader.readDouble();
        } else if (key == TypeStatistics::muNameKey) {
            reader.consumeKeyword();
            const char* name = reader.readString();
            entry = &findOrAdd(name ? name : "");
        } else if (key == TypeStatistics::mappedParametersKey && entry) {
            reader.consumeKeyword();
            entry->readFrom(reader);
            entry = nullptr;
        } else {
            reader.skipKeyword();
        }
    }
}
