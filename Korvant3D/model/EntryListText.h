// The text of a list whose entries write and read themselves (writeTo, readFrom): the count,
// then the entries. Included by the kinds' sources only.
#pragma once

#include "Korvant3D/model/ValueText.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"

#include <vector>

template <class Entry> void writeEntryList(ObjFileWriter& writer, const std::vector<Entry>& list) {
    writer.writeSpacedInt(static_cast<int>(list.size()));
    for (const Entry& entry : list)
        entry.writeTo(writer);
}

// Nothing is sized from the count: the entries come one by one, up to the first that breaks.
template <class Entry, class ReadEntry>
bool readEntryList(ObjFileReader& reader, std::vector<Entry>& list, ReadEntry readEntry) {
    int count = 0;
    if (!readValueCount(reader, count))
        return false;
    list.clear();
    for (int i = 0; i < count; ++i) {
        Entry entry;
        const bool complete = readEntry(reader, entry);
        list.push_back(std::move(entry));
        if (!complete)
            return false;
    }
    return true;
}

template <class Entry> bool readEntryList(ObjFileReader& reader, std::vector<Entry>& list) {
    return readEntryList(reader, list,
                         [](ObjFileReader& from, Entry& entry) { return entry.readFrom(from); });
}
