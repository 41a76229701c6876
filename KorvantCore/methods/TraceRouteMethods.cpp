/*
 * Keeps one process-wide list of script methods and, on request, queues a call of each with the
 * node, the unit and details of the step. An entry holds either a link to a living object or,
 * after reading a file, the saved number of an object still to be found. Reading has two ways:
 * readNumbers() stores numbers that relocate() later turns into links, while readLinked() looks
 * the objects up at once. The list and count_ change together, and entries whose object is gone
 * are dropped when callAll() meets them.
 */
#include "KorvantCore/methods/TraceRouteMethods.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <array>
#include <cctype>

namespace {

// The object a number of the file being read names; null for none.
OLObject* savedObject(std::uint64_t number, bool quiet) {
    // The upper bound is tested on the 64-bit number, before the cast to int could cut a large one
    // down to some other valid number.
    if (number == 0 || number > static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber))
        return nullptr;
    return dynamic_cast<OLObject*>(
        ObjFileReader::lookupSavedObject(static_cast<int>(number), quiet));
}

} // namespace

std::vector<TraceRouteMethods::Entry>& TraceRouteMethods::entries() {
    // Created on first use and never deleted, so the list can still be used while other statics
    // are being destroyed at program end.
    static auto* list = new std::vector<Entry>;
    return *list;
}

void TraceRouteMethods::appendEntry(Entry entry) {
    std::vector<Entry>& list = entries();
    // Read entries come one by one: the list grows by a quarter and four.
    if (list.size() == list.capacity())
        list.reserve(list.capacity() + list.capacity() / 4 + 4);
    list.push_back(entry);
    // count_ repeats the size of the list, so each function that adds or removes entries has to
    // set it again.
    count_ = list.size();
}

void TraceRouteMethods::eraseAt(std::size_t index) {
    std::vector<Entry>& list = entries();
    // An entry that came from a file and was not relocated has no link to give up.
    if (ObjLink* link = list[index].link)
        link->forgetIt();
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(index));
    count_ = list.size();
}

std::vector<Method*> TraceRouteMethods::methods() {
    std::vector<Method*> listed;
    for (const Entry& entry : entries())
        if (OLObject* object = entry.link ? entry.link->getOLObject() : nullptr)
            listed.push_back(static_cast<Method*>(object));
    return listed;
}

// Looks at the last entry alone: if its object is gone or was never linked the answer is null,
// even when earlier entries are alive.
Method* TraceRouteMethods::last() {
    const std::vector<Entry>& list = entries();
    if (list.empty() || !list.back().link)
        return nullptr;
    return static_cast<Method*>(list.back().link->getOLObject());
}

void TraceRouteMethods::clear() {
    for (const Entry& entry : entries())
        if (entry.link)
            entry.link->forgetIt();
    entries().clear();
    count_ = 0;
}

void TraceRouteMethods::append(Method& method) {
    appendEntry({method.getObjLink(), 0});
}

void TraceRouteMethods::callAll(NwObj& node, TolvaneObject& unit, NwObj* previous, double value,
                                std::int32_t count, const EventCtl* controller) {
    const double now = controller ? controller->absoluteTime() : 0;
    std::vector<Entry>& list = entries();
    for (std::size_t i = 0; i < list.size();) {
        // An entry that still holds just a number has no link and is erased here like a dead one,
        // so relocate() has to run before the first call. After an erase the next entry sits at
        // the same index, which is why i moves on only for entries that stay.
        OLObject* object = list[i].link ? list[i].link->getOLObject() : nullptr;
        if (!object) {
            eraseAt(i);
            continue;
        }
        // Each queued call gets four values of its own. Without a controller the time passed is 0.
        std::array<TransientObject*, 4> arguments = {
            TransientObject::allocate(), TransientObject::allocate(), TransientObject::allocate(),
            TransientObject::allocate()};
        arguments[0]->setObject(previous);
        arguments[1]->setNumber(TransientObject::kindReal, value);
        arguments[2]->setInteger(count);
        arguments[3]->setTime(now);
        // Past the limit of live chains the call carries its error and is reported in its turn.
        Interpreter::queueCallWithArgsFirst(static_cast<Method*>(object)->core(), &node, &unit,
                                            arguments);
        ++i;
    }
}

void TraceRouteMethods::write(ObjFileWriter& writer,
                              const std::function<bool(const NwObj&)>& written) {
    if (entries().empty())
        return;
    writer.writeKeyword("muTraceRouteCB");
    for (const Entry& entry : entries()) {
        const auto* object =
            entry.link ? dynamic_cast<const NwObj*>(entry.link->getOLObject()) : nullptr;
        // An empty function object means no filter. Dead and unlinked entries are left out, so the
        // keyword may stand without numbers, which readLine() accepts.
        if (object && (!written || written(*object)))
            writer.writeObjectRef(object);
    }
}

void TraceRouteMethods::readLine(ObjFileReader& reader,
                                 const std::function<void(std::uint64_t)>& take) {
    for (;;) {
        // Peeking leaves the first byte that is neither blank, tab nor hex digit unread, so the
        // line end is still there for the caller.
        char next = reader.peekByte();
        while (next == ' ' || next == '\t') {
            reader.readChar();
            next = reader.peekByte();
        }
        if (!std::isxdigit(static_cast<unsigned char>(next)))
            return;
        take(reader.readHex64());
    }
}

void TraceRouteMethods::readNumbers(ObjFileReader& reader) {
    readLine(reader, [](std::uint64_t number) { appendEntry({nullptr, number}); });
}

void TraceRouteMethods::relocate() {
    std::vector<Entry>& list = entries();
    for (std::size_t i = 0; i < list.size();) {
        const std::uint64_t number = list[i].number;
        // Number 0 marks an entry that is already linked, so new and read entries may stand side
        // by side and a second run leaves linked ones alone.
        if (number == 0) {
            ++i;
            continue;
        }
        // Looked up quietly, because a missing object is reported below. A found one replaces its
        // number in place, which keeps the order of calls.
        if (OLObject* object = savedObject(number, true)) {
            list[i] = {object->getObjLink(), 0};
            ++i;
            continue;
        }
        reportMissingRelocation(number);
        eraseAt(i);
    }
}

void TraceRouteMethods::readLinked(ObjFileReader& reader) {
    readLine(reader, [](std::uint64_t number) {
        // Needs the objects to have been read already: a number that finds none is dropped at once
        // and not kept for relocate().
        if (OLObject* object = savedObject(number, false))
            appendEntry({object->getObjLink(), 0});
    });
}
