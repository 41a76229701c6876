// The methods that trace the routes of moving units: a node calls each of them when a unit has
// entered it. One list for the program run, kept with the model ("muTraceRouteCB" in model and
// object files) and released when the model closes. Its entries are links, which read empty
// once their method is deleted, or object numbers while a model file is read.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

class EventCtl;
class Method;
class NwObj;
class ObjFileReader;
class ObjFileWriter;
class ObjLink;
class OLObject;
class TolvaneObject;

class KORVANT_CORE_API TraceRouteMethods {
public:
    // Whether anything is listed: the one test a unit's exit and entry make while nothing is.
    static bool any() { return count_ != 0; }
    // The methods listed that still exist, in list order.
    static std::vector<Method*> methods();
    // The last method listed, null for an empty list or a deleted one.
    static Method* last();
    // Releases every entry.
    static void clear();
    static void append(Method& method);

    // The unit has entered the node, coming from the previous node (null for none) where its
    // position value was `value`: each listed method is queued at the front of the running
    // level with the node as the calling object, the unit as "@" and the arguments previous
    // node, value, count and the current simulation time. Deleted methods leave the list.
    static void callAll(NwObj& node, TolvaneObject& unit, NwObj* previous, double value,
                        std::int32_t count, const EventCtl* controller);

    // The line of the listed objects that `written` accepts (all when it is empty), by their
    // numbers in the writer; nothing when the list is empty.
    static void write(ObjFileWriter& writer, const std::function<bool(const NwObj&)>& written = {});
    // The numbers after the keyword, up to the end of the line, listed as numbers until
    // relocate turns them into links.
    static void readNumbers(ObjFileReader& reader);
    // Each number read becomes a link to the object it names in the file being read; a number
    // naming nothing is reported on the console and leaves the list.
    static void relocate();
    // The numbers after the keyword, each linked at once to the object it names in the file
    // being read; a number naming nothing goes to the load protocol.
    static void readLinked(ObjFileReader& reader);

private:
    struct Entry {
        ObjLink* link;
        // The object number read, until relocation; 0 once linked.
        std::uint64_t number;
    };
    static std::vector<Entry>& entries();
    static void appendEntry(Entry entry);
    static void eraseAt(std::size_t index);
    // Calls `take` with each number on the rest of the line.
    static void readLine(ObjFileReader& reader, const std::function<void(std::uint64_t)>& take);

    static inline std::size_t count_ = 0;
};
