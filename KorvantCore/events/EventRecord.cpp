#include "KorvantCore/events/EventRecord.h"

#include "KorvantBase/OLObject.h"
#include "KorvantBase/ObjLink.h"
#include "KorvantBase/PhysTime.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/events/EventList.h"
#include "KorvantCore/events/EventType.h"
#include "KorvantCore/events/ReportInvalidMethCall.h"
#include "KorvantCore/events/VisibleOwner.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/IntpBufferListEntry.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/AfterModelLoadAction.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/BlockPool.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <charconv>
#include <new>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>

namespace {

// Where records come from when the free list has none, and go beyond its limit: blocks that
// start at a cache line, so that the event step reads a record in one line. Never destroyed:
// records may be freed into it by the destructors of other statics.
BlockPool& recordBlocks() {
    static BlockPool* const pool = new BlockPool(sizeof(EventRecord), BlockPool::Blocks::lines);
    return *pool;
}

namespace EventRecordKeyword {
// 1 to n in row order.
enum Id : std::int32_t {
    ptr = 1,
    time,
    type,
    sender,
    receiver,
    inserted,
    methodArguments,
    waitArgument,
    realArgument,
    alwaysFirst,
    breakPoint,
    failure,
    setup,
    integerArgument,
    interval,
};

constinit const KeywordRow rows[] = {
    {ptr, "ptr"},
    {time, "time"},
    {type, "type"},
    {sender, "sender"},
    {receiver, "recv"},
    {inserted, "inserted"},
    {methodArguments, "methargs"},
    {waitArgument, "waitarg"},
    {realArgument, "doublearg"},
    {alwaysFirst, "alwaysFirst"},
    {breakPoint, "breakPoint"},
    {failure, "failPtr"},
    {setup, "setupArg"},
    {integerArgument, "intarg"},
    {interval, "timeIntervall"},
    {0, nullptr},
};
} // namespace EventRecordKeyword

// An object path without the frame's prefix and the dot behind it.
// The text of one argument of a method call: numbers, booleans, strings and object paths.
std::string argumentText(const TransientObject& value, const char* prefix) {
    std::string text;
    switch (value.getKind()) {
    case TransientObject::kindInteger:
        text = std::to_string(value.getInteger());
        break;
    case TransientObject::kindReal: {
        char digits[32];
        auto result = std::to_chars(digits, digits + sizeof digits, value.getNumber());
        text.assign(digits, result.ptr);
        break;
    }
    case TransientObject::kindBoolean:
        text = value.getInteger() ? "true" : "false";
        break;
    case TransientObject::kindString:
        text = value.getString();
        break;
    case TransientObject::kindObject:
    case TransientObject::kindPathVar:
        if (NwObj* object = value.getObjectIfObject()) {
            if (auto path = object->getPath())
                EventRecord::appendPathBelow(*path, prefix, text);
        } else if (const PathVar* path = value.getPathVar()) {
            if (auto written = path->getPath())
                text = *written;
        }
        break;
    default:
        break;
    }
    if (text.size() > EventRecord::argumentTextLimit)
        text.resize(EventRecord::argumentTextLimit);
    return text;
}

// What records read refer to, until their links are resolved: receiver and sender numbers,
// and the paths of the methods that arguments refer to, by the arguments' positions; and the
// record's own number in the file.
struct LoadedLinks {
    int saved = 0;
    std::uint64_t receiver = 0;
    std::uint64_t sender = 0;
    // A wake-up's chain: the saved number of its root frame.
    std::uint64_t waitRoot = 0;
    std::vector<std::pair<std::size_t, std::string>> methods;
};

using LoadedLinkTable = std::unordered_map<const EventRecord*, LoadedLinks>;

LoadedLinkTable& loadedLinks() {
    static LoadedLinkTable links;
    return links;
}

// Whether loadedLinks holds any record: the event step gives a record back per event, and only
// while a model is read does one need the look into the table. The free list stays closed
// meanwhile, so that the give-back asks one question.
bool anyLoadedLinks = false;

void addLoadedLinks(const EventRecord* record, LoadedLinks links) {
    loadedLinks()[record] = std::move(links);
    anyLoadedLinks = true;
    EventRecordFreeList::setClosed(true);
}

void dropLoadedLinks(LoadedLinkTable::iterator found) {
    loadedLinks().erase(found);
    anyLoadedLinks = !loadedLinks().empty();
    EventRecordFreeList::setClosed(anyLoadedLinks);
}

// A record dropped while loading takes its unresolved numbers with it, and its own number:
// nothing read later may find it there. Out of the way of the give-back that needs none of it.
[[gnu::cold]] void forgetLoadedRecord(const void* block) {
    auto found = loadedLinks().find(static_cast<const EventRecord*>(block));
    if (found == loadedLinks().end())
        return;
    ObjFileReader::forgetSavedRecord(found->second.saved, block);
    dropLoadedLinks(found);
}

ObjLink* linkOfSaved(std::uint64_t number) {
    Object* object = number && number <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                         ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
                         : nullptr;
    auto* linked = dynamic_cast<OLObject*>(object);
    return linked ? linked->getObjLink() : ObjLink::getTheEmptyObjLink();
}

// One argument of a method call: a line "-", the value's kind and the value. Numbers keep all
// their digits, texts are quoted, objects are written as the path from the root folder; kinds
// without a file form are written as void.
void writeArgument(ObjFileWriter& writer, const TransientObject& value) {
    writer.writeKeyword("-");
    const std::uint8_t kind = value.getKind();
    if (kind == TransientObject::kindInteger || kind == TransientObject::kindBoolean) {
        writer.writeSpacedInt(kind);
        writer.writeSpacedInt(value.getInteger());
    } else if (kind <= TransientObject::kindDateTime) {
        writer.writeSpacedInt(kind);
        writer.writeSpacedDouble(value.getNumber());
    } else if (kind == TransientObject::kindString) {
        writer.writeSpacedInt(kind);
        writer.writeString(value.getString());
    } else if (NwObj* object = value.getObjectIfObject()) {
        writer.writeSpacedInt(TransientObject::kindPathVar);
        writer.writeString(("*" + object->getPath().value_or("")).c_str());
    } else if (const MethodCore* method = value.getCore();
               method && kind == TransientObject::kindMethod) {
        writer.writeSpacedInt(TransientObject::kindMethod);
        writer.writeString(("*" + method->owner().getPath().value_or("")).c_str());
    } else {
        writer.writeSpacedInt(TransientObject::kindVoid);
    }
}

// What writeArgument wrote after the "-"; a kind it does not write reads as void. A method
// reference reads as void and its path as `methodPath`: the method may come later in the file.
TransientObject* readArgument(ObjFileReader& reader, std::string& methodPath) {
    TransientObject* value = TransientObject::allocate();
    const int kind = reader.readInt();
    if (kind == TransientObject::kindInteger)
        value->setInteger(reader.readInt());
    else if (kind == TransientObject::kindBoolean)
        value->setBoolean(reader.readInt() != 0);
    else if (kind > TransientObject::kindInteger && kind <= TransientObject::kindDateTime)
        value->setNumber(static_cast<TransientObject::Kind>(kind), reader.readDouble());
    else if (kind == TransientObject::kindString)
        value->setString(reader.readString());
    else if (kind == TransientObject::kindPathVar)
        value->setPathFromText(reader.readString());
    else if (kind == TransientObject::kindMethod)
        methodPath = reader.readString();
    return value;
}

// The links of a record whose receiver or sender has no link yet, made in that order. Out of
// line: the usual record, whose objects have their links, then needs no stack frame.
[[gnu::noinline]] EventRecord* linkFirstTime(EventRecord& record, OLObject& receiver,
                                             OLObject* sender) {
    record.receiver = receiver.getObjLink();
    record.sender = sender ? sender->getObjLink() : nullptr;
    return &record;
}
} // namespace

EventRecordFreeList::State EventRecordFreeList::state_;

constinit KeywordTable EventRecord::keywords("event", EventRecordKeyword::rows);

void* EventRecord::operator new(std::size_t) {
    if (void* record = EventRecordFreeList::take(sizeof(EventRecord)))
        return record;
    return recordBlocks().allocate();
}

void EventRecord::operator delete(void* block) {
    if (block)
        recycle(block);
}

// release gives a record back without destroying it: nothing in it may need destroying.
static_assert(std::is_trivially_destructible_v<EventRecord>);

void EventRecord::recycle(void* block) {
    giveBack(block);
}

// A record given back while a model is read, or with the free list full, which sends it to
// the pool of blocks.
[[gnu::cold]] [[gnu::noinline]] void EventRecord::recycleBeyondFreeList(void* block) {
    if (anyLoadedLinks)
        forgetLoadedRecord(block);
    if (EventRecordFreeList::full()) {
        recordBlocks().release(block);
        return;
    }
    EventRecordFreeList::keep(block, sizeof(EventRecord));
}

std::size_t EventRecord::freeListSize() {
    return EventRecordFreeList::size();
}

[[gnu::always_inline]] inline EventRecord*
EventRecord::prepare(double delay, std::int32_t eventType, OLObject& receiverObject,
                     OLObject* senderObject, bool model) {
    time = delay;
    alwaysFirst = false;
    breakPoint = 0;
    modelReceiver = model;
    type = eventType;
    parameter.pointer = nullptr;
    ObjLink* receiverLink = receiverObject.getAlreadyCreatedObjLink();
    ObjLink* senderLink = senderObject ? senderObject->getAlreadyCreatedObjLink() : nullptr;
    if (!receiverLink || (senderObject && !senderLink)) [[unlikely]]
        return linkFirstTime(*this, receiverObject, senderObject);
    receiverLink->newReference();
    receiver = receiverLink;
    if (senderLink)
        senderLink->newReference();
    sender = senderLink;
    return this;
}

EventRecord* EventRecord::init(double delay, std::int32_t eventType, OLObject& receiverObject,
                               OLObject* senderObject) {
    return prepare(delay, eventType, receiverObject, senderObject, false);
}

EventRecord* EventRecord::init(double delay, std::int32_t eventType, TolvaneObject& receiverObject,
                               OLObject* senderObject) {
    return prepare(delay, eventType, receiverObject, senderObject, true);
}

TolvaneObject* EventRecord::modelObjectOrNull(OLObject* object) {
    // By the parent records: valid before the classes are numbered, too.
    if (object && object->getClass()->isKindOf_(TolvaneObject::Class()))
        return static_cast<TolvaneObject*>(object);
    return nullptr;
}

void EventRecord::discard() {
    if (TolvaneObject* object = receiverObject())
        object->onEventRemoved(*this);
    releaseParameter();
    receiver->forgetIt();
    if (sender)
        sender->forgetIt();
    if (breakPoint == 1)
        reportDeletedBreakpoint();
}

void EventRecord::reportDeletedBreakpoint() {
    breakPoint = 0;
    EventCtl* running = EventCtl::active();
    if (!running)
        return;
    ResMessage deleted = ResMessage::loadUtf8With2(
        deletedBreakpointMessage, MsgArg::fromTime(PhysTime(time + running->timeBase())),
        MsgArg::fromString(typeName()));
    if (ResMessage::loadUtf8(stopQuestionMessage)
            .addMessageUtf8(deleted)
            .showBoxUtf8(buttonsYesNo, iconWarning) == answerYes)
        running->stop();
}

void EventRecord::discardAndFree() {
    discard();
    delete this;
}

const char* EventRecord::typeName() const {
    return eventTypeNameUtf8(type);
}

void EventRecord::releaseParameter() {
    if (type != eventMethodCall)
        return;
    setMethodArguments(nullptr);
}

EventRecord::MethodArguments* EventRecord::methodArguments() const {
    return type == eventMethodCall ? static_cast<MethodArguments*>(parameter.pointer) : nullptr;
}

void EventRecord::setMethodArguments(MethodArguments* arguments) {
    if (MethodArguments* held = methodArguments()) {
        for (TransientObject* value : *held)
            TransientObject::recycle(value);
        delete held;
    }
    parameter.pointer = arguments;
}

const TransientObject* EventRecord::methodReference() const {
    const MethodArguments* arguments = methodArguments();
    if (!arguments || arguments->empty() ||
        arguments->back()->getKind() != TransientObject::kindMethod)
        return nullptr;
    return arguments->back();
}

MethodCore* EventRecord::calledMethod() const {
    if (type != eventMethodCall)
        return nullptr;
    if (const TransientObject* reference = methodReference())
        return reference->getCore();
    OLObject* object = receiver->getOLObject();
    if (object && object->getClass()->isKindOf_(Method::Class()))
        return &static_cast<Method*>(object)->core();
    return nullptr;
}

bool EventRecord::methodCancelledSinceCall() const {
    const MethodCore* method = calledMethod();
    return method && method->cancelStamp() >= callStamp;
}

void EventRecord::queueMethodCall() {
    MethodCore* method = calledMethod();
    if (!method)
        return;
    // The method that a reference names is called, not given the reference.
    if (methodReference()) {
        TransientObject::recycle(methodArguments()->back());
        methodArguments()->pop_back();
    }
    MethodArguments* arguments = methodArguments();
    parameter.pointer = nullptr;
    TolvaneObject* self = receiverObject();
    if (arguments && !arguments->empty())
        Interpreter::queueCallWithArgs(*method, self, nullptr, std::move(*arguments));
    else
        Interpreter::queueCall(*method, self);
    delete arguments;
}

void EventRecord::appendPathBelow(std::string path, const char* pathPrefix, std::string& buffer) {
    const std::string_view cut = pathPrefix ? pathPrefix : "";
    if (!cut.empty() && path.size() > cut.size() && path.compare(0, cut.size(), cut) == 0 &&
        path[cut.size()] == '.')
        path.erase(0, cut.size() + 1);
    buffer += path;
}

NwObj* EventRecord::visibleReceiver() const {
    return VisibleOwner::of(receiver->getOLObject());
}

NwObj* EventRecord::visibleSender() const {
    return sender ? VisibleOwner::of(sender->getOLObject()) : nullptr;
}

void EventRecord::parameterText(const char* pathPrefix, std::string& buffer) const {
    const MethodArguments* arguments = methodArguments();
    if (!arguments || arguments->empty())
        return;
    buffer += '(';
    for (std::size_t i = 0; i < arguments->size(); ++i) {
        if (i > 0)
            buffer += ", ";
        buffer += argumentText(*(*arguments)[i], pathPrefix);
    }
    buffer += ')';
}

bool EventRecord::carriesObject() const {
    return type == eventUnitArrives || type == eventFailureBegins || type == eventFailureEnds;
}

EventRecord* EventRecord::removeFromList(double now, EventList* activeList) {
    const double due = time;
    if (EventList::unlink(this, activeList)) {
        time = due - now;
        return this;
    }
    auto* carrier = new EventRecord(*this);
    carrier->time = due - now;
    receiver = ObjLink::getTheEmptyObjLink();
    sender = nullptr;
    parameter.pointer = nullptr;
    alwaysFirst = false;
    breakPoint = 0;
    EventList::leftDead(activeList);
    return carrier;
}

void EventRecord::printOn(std::string& line, const EventCtl& controller) const {
    line += breakPoint == 1 ? "S " : "  ";
    const std::size_t nameStart = line.size();
    line += typeName();
    if (line.size() - nameStart < 14)
        line.append(14 - (line.size() - nameStart), ' ');
    line += ' ';
    char time[32];
    PhysTime(controller.timeBase() + this->time).printTime(time, sizeof time);
    line += time;
    line += ' ';
    // Appended in place: the line is kept between events, and an object that writes its path
    // into it needs no text of its own.
    auto appendPathOf = [&line](OLObject* object) {
        if (!object) {
            line += "NIL";
            return;
        }
        const std::size_t before = line.size();
        if (!object->getClass()->isKindOf_(TolvaneObject::Class()) ||
            static_cast<TolvaneObject*>(object)->appendPathTo(line, false) != 0) {
            line.resize(before);
            line += "???";
        }
    };
    OLObject* receiverObject = receiver->getOLObject();
    appendPathOf(receiverObject);
    OLObject* senderObject = sender ? sender->getOLObject() : nullptr;
    if (senderObject && senderObject != receiverObject) {
        line += " (";
        appendPathOf(senderObject);
        line += ')';
    }
}

// Keyword text

const Object* EventRecord::savedIdentity() const {
    // Only the address counts: writers number objects by address and never look inside.
    return reinterpret_cast<const Object*>(this);
}

void EventRecord::writeTo(ObjFileWriter& writer, bool withInserted) const {
    writer.beginBlock("event");
    writer.writeKeyword("ptr");
    writer.writeObjectRef(savedIdentity());
    writer.writeKeyword("time");
    writer.writeSpacedDouble(time);
    writer.writeKeyword("type");
    writer.writeSpacedInt(type);
    if (sender && sender->getOLObject()) {
        writer.writeKeyword("sender");
        writer.writeObjectRef(sender->getOLObject());
    }
    writer.writeKeyword("recv");
    writer.writeObjectRef(receiver->getOLObject());
    if (withInserted) {
        writer.writeKeyword("inserted");
        writer.writeSpacedDouble(inserted);
    }
    if (type == eventOperatingState && parameter.real != 0) {
        writer.writeKeyword("doublearg");
        writer.writeSpacedDouble(parameter.real);
    } else if (type == eventSetupEnds && parameter.integer != 0) {
        writer.writeKeyword("setupArg");
    } else if (type == eventWakeUp && parameter.pointer) {
        // The chain is saved with the interpreter's state, under its root frame's number.
        const auto* entry = static_cast<const IntpBufferListEntry*>(parameter.pointer);
        if (entry->root) {
            writer.writeKeyword("waitarg");
            writer.writeObjectRef(entry->root->savedIdentity());
        }
    } else if (carriesObject() && parameter.pointer) {
        // The failure profile under the number its own block writes, or the object.
        writer.writeKeyword("failPtr");
        writer.writeObjectRef(static_cast<const Object*>(parameter.pointer));
    } else if (const MethodArguments* arguments = methodArguments();
               arguments && !arguments->empty()) {
        writer.writeKeyword("methargs");
        writer.writeSpacedInt(static_cast<int>(arguments->size()));
        for (const TransientObject* value : *arguments)
            writeArgument(writer, *value);
    }
    if (alwaysFirst)
        writer.writeKeyword("alwaysFirst");
    if (breakPoint != 0) {
        writer.writeKeyword("breakPoint");
        writer.writeSpacedInt(breakPoint);
    }
    writer.endBlock();
}

EventRecord* EventRecord::readNew(ObjFileReader& reader) {
    if (std::string_view(reader.peekKeyword()) != "event")
        return nullptr;
    reader.consumeKeyword();
    auto* record = new EventRecord;
    record->time = 0;
    record->alwaysFirst = false;
    record->breakPoint = 0;
    // The receiver read may be any object.
    record->modelReceiver = false;
    record->type = 0;
    record->receiver = ObjLink::getTheEmptyObjLink();
    record->sender = nullptr;
    record->inserted = 0;
    record->parameter.integer = 0;
    record->callStamp = 1;
    LoadedLinks links;
    // Parameters that only the record's type, known at the end, gives their meaning.
    std::int64_t failure = 0;
    auto* arguments = new MethodArguments;
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::int32_t id = keywords.find(keyword);
        if (id == 0) {
            reader.skipKeyword();
            continue;
        }
        reader.consumeKeyword();
        switch (id) {
        case EventRecordKeyword::ptr: {
            // A second number of a damaged block is not taken: the record keeps one to forget.
            const auto number = static_cast<int>(reader.readHex());
            if (links.saved == 0 && ObjFileReader::registerSavedRecord(
                                        record, number, ObjFileReader::SavedRecordKind::event))
                links.saved = number;
            break;
        }
        case EventRecordKeyword::time:
            record->time = reader.readDouble();
            break;
        case EventRecordKeyword::type:
            record->type = reader.readInt();
            break;
        case EventRecordKeyword::sender:
            links.sender = reader.readHex64();
            break;
        case EventRecordKeyword::receiver:
            links.receiver = reader.readHex64();
            break;
        case EventRecordKeyword::inserted:
            record->inserted = reader.readDouble();
            break;
        case EventRecordKeyword::waitArgument:
            links.waitRoot = reader.readHex64();
            break;
        case EventRecordKeyword::realArgument:
            record->parameter.real = reader.readDouble();
            break;
        case EventRecordKeyword::alwaysFirst:
            record->alwaysFirst = true;
            break;
        case EventRecordKeyword::breakPoint:
            record->breakPoint = static_cast<std::uint8_t>(reader.readInt());
            break;
        case EventRecordKeyword::setup:
            record->parameter.integer = 1;
            break;
        case EventRecordKeyword::integerArgument:
            record->parameter.integer = reader.readInt();
            break;
        case EventRecordKeyword::failure:
            failure = static_cast<std::int64_t>(reader.readHex());
            break;
        case EventRecordKeyword::methodArguments: {
            // Values are made as their lines come: the count sizes nothing.
            const int count = reader.readInt();
            while (static_cast<int>(arguments->size()) < count &&
                   std::string_view(reader.peekKeyword()) == "-") {
                reader.consumeKeyword();
                std::string methodPath;
                arguments->push_back(readArgument(reader, methodPath));
                if (!methodPath.empty())
                    links.methods.emplace_back(arguments->size() - 1, std::move(methodPath));
            }
            break;
        }
        default:
            // Arguments of kinds that units never hold are not kept.
            reader.skipValue();
            break;
        }
    }
    if (record->type == eventMethodCall) {
        record->parameter.pointer = nullptr;
        record->setMethodArguments(arguments->empty() ? nullptr : arguments);
        if (arguments->empty())
            delete arguments;
    } else {
        for (TransientObject* value : *arguments)
            TransientObject::recycle(value);
        delete arguments;
        if (record->carriesObject())
            record->parameter.integer = failure;
    }
    addLoadedLinks(record, std::move(links));
    return record;
}

std::uint64_t EventRecord::loadedWaitRoot() const {
    auto found = loadedLinks().find(this);
    return found == loadedLinks().end() ? 0 : found->second.waitRoot;
}

void EventRecord::forgetSavedNumber() {
    auto found = loadedLinks().find(this);
    if (found == loadedLinks().end() || found->second.saved == 0)
        return;
    ObjFileReader::forgetSavedRecord(found->second.saved, this);
    found->second.saved = 0;
}

void EventRecord::resolveLoadedLinks() {
    auto found = loadedLinks().find(this);
    if (found == loadedLinks().end())
        return;
    const LoadedLinks links = std::move(found->second);
    dropLoadedLinks(found);
    receiver->forgetIt();
    receiver = linkOfSaved(links.receiver);
    if (type == eventMethodCall && !links.methods.empty())
        relinkMethods(links.methods);
    if (carriesObject() && parameter.integer != 0) {
        const std::int64_t number = parameter.integer;
        parameter.pointer =
            type == eventUnitArrives
                ? static_cast<void*>(
                      ObjFileReader::lookupSavedObject(static_cast<int>(number), true))
                : ObjFileReader::lookupSavedRecord(static_cast<std::uint64_t>(number),
                                                   ObjFileReader::SavedRecordKind::failure);
        if (!parameter.pointer) {
            std::string line =
                "Internal error: Could not find new pointer for " + std::to_string(number);
            consoleWriteLine(line.c_str(), consoleDebug);
        }
    }
    if (links.sender) {
        sender = linkOfSaved(links.sender);
        if (sender->isTheEmptyObjLink()) {
            sender->forgetIt();
            sender = nullptr;
        }
    }
}

void EventRecord::relinkMethods(const std::vector<std::pair<std::size_t, std::string>>& methods) {
    MethodArguments* arguments = methodArguments();
    if (!arguments)
        return;
    bool lastGone = false;
    for (const auto& [index, path] : methods) {
        if (index >= arguments->size())
            continue;
        NwObj* object = PathVar::findObjectByPath(path.c_str());
        if (object && object->isKindOf(Method::Class()))
            (*arguments)[index]->setMethod(&static_cast<Method*>(object)->core(), nullptr);
        else
            lastGone = index + 1 == arguments->size();
    }
    if (!lastGone)
        return;
    // The method to call is gone: the call is dropped and reported once the model is loaded.
    AfterModelLoadAction::queue(std::make_unique<ReportInvalidMethCall>(receiver));
    receiver = ObjLink::getTheEmptyObjLink();
}
