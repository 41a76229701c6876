// One call frame in a model file ("Intp") and the chains of frames ("CallChain"): the method
// (its object, the object and name of the attribute that holds it, or the text of a text run),
// the program counter as a cell index, "?" and "@", the value stack and the error. A frame
// whose method a file cannot give is not built; a damaged counter or operand gives a frame that
// reports an error when it runs, never one that reads outside its code or stack.
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/FreeAttrList.h"
#include "KorvantCore/methods/AnonymousMethod.h"
#include "KorvantCore/methods/DeletedMethod.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/registry/MethodLanguageStatics.h"
#include "KorvantCore/registry/ZYQ_TableStringEntry.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/CallFramePlainEntry.h"
#include "KorvantCore/script/CallFramePool.h"
#include "KorvantCore/script/HaltsAside.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpecTable.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/Console.h"
#include "KorvantCore/util/ReportMissingRelocation.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace {

using T = TransientObject;
using Cell = ByteCode::Cell;

namespace FrameKey {
enum : std::int32_t {
    ptr = 1,
    pc,
    core,
    attributeCore,
    trigger,
    self,
    mode,
    stack,
    deletion,
    deletions,
    error,
    sourceText,
    oldSyntaxSourceText,
    deletedCore,
    deletedCoreNamed,
    deletedCoreOld,
};
} // namespace FrameKey

// Beyond the table's keywords, which other versions skip: the frame stood halted aside, or stood
// aside after the user had gone on from its halt at its error.
constexpr const char* haltedAsideKeyword = "Halted";
constexpr const char* letGoAsideKeyword = "LetGo";

// "?" of the method "execute" and of the placeholder of deleted methods, which no file numbers.
constexpr std::uint64_t anonymousSelf = 1;
constexpr std::uint64_t deletedSelf = 2;

// The four shared codes lie side by side; a counter in them is saved counted from their end.
constexpr std::int64_t sharedCells = 8;

const Cell* sharedArea() {
    return ByteCode::sharedCode(ByteCode::Shared::uncompiled);
}

std::int64_t savedCounter(const CallFrame& frame) {
    const Cell* at = frame.pc();
    const Cell* area = sharedArea();
    if (at >= area && at < area + sharedCells)
        return at - (area + sharedCells);
    return at - frame.method().code()->cells();
}

void debugLine(const std::string& line) {
    consoleWriteLine(line.c_str(), consolePrint);
}

std::string methodPath(const MethodCore& core) {
    return core.owner().getPath().value_or("");
}

void writeSlot(ObjFileWriter& writer, const T* value) {
    if (value == &MethodLanguageStatics::voidValue)
        writer.writeKeyword("-");
    else
        value->writeTo(writer);
}

// The slot of the caller that a by-reference parameter shares; -1 when none.
std::int64_t callerSlotOf(const CallFrame& frame, const T* value) {
    CallFrame* caller = frame.caller();
    if (!caller)
        return -1;
    const ValueStack& slots = caller->values();
    for (std::uint32_t k = 0; k < slots.count(); ++k)
        if (slots[k] == value)
            return k;
    return -1;
}

std::span<T* const> stackOf(CallFrame& frame) {
    ValueStack& values = frame.values();
    return {values.count() ? &values[0] : nullptr, values.count()};
}

MethodCore* coreOfMethodNumber(std::uint64_t number) {
    auto* method =
        dynamic_cast<Method*>(number <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                                  ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
                                  : nullptr);
    if (!method && number != 0)
        reportMissingRelocation(number);
    return method ? &method->core() : nullptr;
}

// The attribute of its owner that holds the core; null when none does.
const FreeAttr* holdingAttribute(const MethodCore& core) {
    NwObj& owner = core.owner();
    if (!owner.isKindOf(NwIcon::Class()))
        return nullptr;
    const FreeAttrList& attributes = static_cast<NwIcon&>(owner).userAttributes();
    for (std::int32_t i = 0; i < attributes.count(); ++i)
        if (attributes.at(i).method() == &core)
            return &attributes.at(i);
    return nullptr;
}

// The method an attribute of the object holds: the object's number and the attribute's name
// (attributes have no saved numbers of their own).
MethodCore* readAttributeCore(ObjFileReader& reader) {
    const std::uint64_t number = reader.readHex64();
    const char* text = reader.readString();
    const ZYQ_TableStringEntry* name = text ? ZYQ_TableStringEntry::find(text) : nullptr;
    Object* owner = number <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
                        ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
                        : nullptr;
    if (!owner && number != 0)
        reportMissingRelocation(number);
    if (!owner || !name || !owner->isKindOf(NwIcon::Class()))
        return nullptr;
    const FreeAttr* attribute = static_cast<NwIcon*>(owner)->findAttribute(name);
    return attribute && attribute->type() == FreeAttr::typeMethod ? attribute->method() : nullptr;
}

// A text run: compiled afresh. A core of its own lives with the calling statement's values, as
// when the text was first run; without a caller there is nothing to keep it.
MethodCore* readTextCore(ObjFileReader& reader, bool oldSyntax, CallFrame* caller) {
    const char* text = reader.readString();
    const std::string source = text ? text : "";
    MethodCore* own = nullptr;
    MethodCore& core = oldSyntax ? *(own = AnonymousMethod::compileOldSyntaxText(source.c_str()))
                                 : AnonymousMethod::compileText(source.c_str(), own);
    if (!own)
        return &core;
    T* holder = T::allocate();
    holder->setCore(own);
    if (!caller) {
        T::recycle(holder);
        return nullptr;
    }
    caller->temporaries().push(holder);
    return own;
}

void writeMethodLine(ObjFileWriter& writer, const MethodCore& method) {
    if (&method.owner() == &DeletedMethod::placeholder()) {
        writer.writeKeyword("DelCore");
    } else if (AnonymousMethod::owns(method)) {
        writer.writeKeyword(method.isOldSyntax() ? "StringMethod" : "StringM2");
        writer.writeString(method.source() ? method.source() : "");
    } else if (const FreeAttr* attribute =
                   method.heldByAttribute() ? holdingAttribute(method) : nullptr) {
        writer.writeKeyword("FACore");
        writer.writeObjectRef(&method.owner());
        writer.writeString(attribute->nameText());
    } else {
        writer.writeKeyword("Core");
        writer.writeObjectRef(&method.owner());
    }
}

// The method line, the first of the block; null when it names no core this system can run.
MethodCore* readCore(ObjFileReader& reader, CallFrame* caller) {
    const char* keyword = reader.nextBlockKeyword();
    if (!keyword)
        return nullptr;
    const std::int32_t id = MethodLanguageStatics::frameKeywords.find(keyword);
    reader.consumeKeyword();
    switch (id) {
    case FrameKey::core:
        return coreOfMethodNumber(reader.readHex64());
    case FrameKey::deletedCore:
        return &DeletedMethod::placeholder().core();
    case FrameKey::deletedCoreNamed:
    case FrameKey::deletedCoreOld:
        reader.readInt();
        reader.readString();
        return &DeletedMethod::placeholder().core();
    case FrameKey::attributeCore:
        return readAttributeCore(reader);
    case FrameKey::sourceText:
    case FrameKey::oldSyntaxSourceText:
        return readTextCore(reader, id == FrameKey::oldSyntaxSourceText, caller);
    default:
        reader.skipLine();
        return nullptr;
    }
}

TolvaneObject* readLinkedObject(ObjFileReader& reader) {
    const std::uint64_t number = reader.readHex64();
    if (number == anonymousSelf)
        return &AnonymousMethod::method();
    if (number == deletedSelf)
        return &DeletedMethod::placeholder();
    auto* object = dynamic_cast<TolvaneObject*>(
        number <= static_cast<std::uint64_t>(ObjFileReader::maxObjectNumber)
            ? ObjFileReader::lookupSavedObject(static_cast<int>(number), true)
            : nullptr);
    if (!object && number != 0)
        reportMissingRelocation(number);
    return object;
}

void readCounter(ObjFileReader& reader, CallFrame& frame) {
    const std::int64_t index = reader.readInt64();
    const ByteCode& code = *frame.method().code();
    if (index >= 0 && static_cast<std::uint64_t>(index) <= code.cellCount()) {
        frame.setPc(code.cells() + index);
        return;
    }
    if (index >= -sharedCells && index < 0) {
        Cell* at = const_cast<Cell*>(sharedArea()) + sharedCells + index;
        frame.setCode(at, at + 2);
        return;
    }
    if (code.cells() != sharedArea())
        debugLine("Invalid program counter in method " + methodPath(frame.method()));
    Cell* failed = ByteCode::sharedCode(ByteCode::Shared::failed);
    frame.setCode(failed, failed + 2);
}

// A slot of the result, a parameter or a local: "-" the shared void value, "& k" slot k of the
// caller, else the value in a record of the frame's own or a new one.
T* readSlot(ObjFileReader& reader, CallFrame& frame, bool& byReference) {
    const std::string_view word = reader.peekKeyword();
    byReference = false;
    if (word == "-") {
        reader.consumeKeyword();
        return &MethodLanguageStatics::voidValue;
    }
    if (word == "&") {
        reader.consumeKeyword();
        const int k = reader.readInt();
        CallFrame* caller = frame.caller();
        if (caller && k >= 0 && static_cast<std::uint32_t>(k) < caller->values().count()) {
            byReference = true;
            return caller->values()[static_cast<std::uint32_t>(k)];
        }
        debugLine("Invalid reference parameter & " + std::to_string(k) + " in method " +
                  methodPath(frame.method()));
        return &MethodLanguageStatics::voidValue;
    }
    T* record = frame.nextOwnRecord();
    if (!record)
        record = T::allocate();
    T::readFrom(*record, reader);
    record->relocate();
    record->setStorage(T::storageVariable);
    return record;
}

void readStack(ObjFileReader& reader, CallFrame& frame) {
    reader.consumeKeyword();
    MethodCore& method = frame.method();
    const TypeSpecTable& parameters = method.parameters();
    const std::uint32_t slotCount = 1 + parameters.count() + method.locals().count();
    frame.setParamCount(parameters.count());
    std::uint32_t filled = 0;
    while (reader.nextBlockKeyword()) {
        if (filled < slotCount) {
            bool byReference = false;
            T* value = readSlot(reader, frame, byReference);
            if (filled == 0) {
                frame.dropResult();
                frame.values()[0] = value;
            } else if (filled <= parameters.count()) {
                frame.pushParameter(value, byReference);
            } else {
                frame.pushLocal(value);
            }
            ++filled;
            continue;
        }
        T* operand = T::readOperandFrom(reader, stackOf(frame), *method.code());
        if (!operand) {
            reader.skipKeyword();
            continue;
        }
        if (operand->storage() == T::storageTemporary)
            frame.pushTemporary(operand);
        else
            frame.values().push(operand);
    }
    // The method has more parameters or locals than were saved: they start afresh.
    for (std::uint32_t slot = frame.values().count(); slot <= parameters.count(); ++slot) {
        const TypeSpec& parameter = parameters[slot - 1];
        frame.pushParameter(T::newLocalFromDecl(parameter.asDeclaration()), parameter.byReference);
    }
    frame.addLocals();
}

// The arguments of a queued call that has not started, handed to it as it queued them.
void readArguments(ObjFileReader& reader, CallFrame& frame) {
    reader.consumeKeyword();
    std::vector<T*> arguments;
    while (reader.nextBlockKeyword()) {
        if (std::string_view(reader.peekKeyword()) == "-") {
            reader.consumeKeyword();
            arguments.push_back(T::allocate());
            continue;
        }
        T* argument = T::allocate();
        T::readFrom(*argument, reader);
        argument->relocate();
        arguments.push_back(argument);
    }
    frame.queueArguments(std::move(arguments));
}

void readError(ObjFileReader& reader, CallFrame& frame) {
    const bool stopped = reader.readBool();
    const char* text = nullptr;
    std::string wide;
    reader.skipBlanks();
    if (static_cast<unsigned char>(reader.peekByte()) == 0x93) {
        const char16_t* read = reader.readWideString();
        for (const char16_t* c = read; c && *c; ++c)
            wide += static_cast<char>(*c < 0x80 ? *c : '?');
        text = wide.c_str();
    } else {
        text = reader.readString();
    }
    if (stopped)
        frame.fail(text ? text : "");
}

} // namespace

void Interpreter::writeFrameState(const CallFrame& frame, ObjFileWriter& writer) {
    writer.beginBlock("Intp");
    MethodCore& method = frame.method();
    const bool deleted = &method.owner() == &DeletedMethod::placeholder();
    writeMethodLine(writer, method);
    writer.writeKeyword("Ptr");
    writer.writeObjectRef(frame.savedIdentity());
    // A queued call that has not started has no counter yet; its stack is its arguments.
    const bool started = frame.pc() != nullptr;
    if (started) {
        writer.writeKeyword("PC");
        writer.writeSpacedInt64(savedCounter(frame));
    }
    if (TolvaneObject* at = frame.trigger()) {
        writer.writeKeyword("@");
        writer.writeObjectRef(at);
    }
    if (TolvaneObject* caller = frame.self()) {
        writer.writeKeyword("?");
        if (caller == &AnonymousMethod::method())
            writer.writeSpacedHex(anonymousSelf);
        else if (caller == &DeletedMethod::placeholder())
            writer.writeSpacedHex(deletedSelf);
        else
            writer.writeObjectRef(caller);
    }
    if (frame.mode() != CallFrame::modeOrdinary) {
        writer.writeKeyword("MType");
        writer.writeSpacedInt(frame.mode());
    }
    writer.beginBlock("Stack");
    if (!started) {
        for (const T* argument : frame.arguments())
            writeSlot(writer, argument);
        writer.endBlock();
        const_cast<CallFrame&>(frame).pendingDeletion().writeTo(writer);
        writer.endBlock();
        return;
    }
    auto& values = const_cast<CallFrame&>(frame).values();
    if (values.count() > 0)
        writeSlot(writer, values[0]);
    const std::uint32_t slots = frame.paramCount() + frame.localCount() + 1;
    for (std::uint32_t i = 1; i < slots && i < values.count() && !deleted; ++i) {
        const std::int64_t shared =
            frame.passedByReference(i) ? callerSlotOf(frame, values[i]) : -1;
        if (shared >= 0) {
            writer.writeKeyword("&");
            writer.writeSpacedInt64(shared);
        } else {
            writeSlot(writer, values[i]);
        }
    }
    const std::span<T* const> stack{values.count() ? &values[0] : nullptr, values.count()};
    for (std::uint32_t i = slots; i < values.count(); ++i)
        values[i]->writeOperandTo(writer, stack.first(i), *method.code());
    writer.endBlock();
    const_cast<CallFrame&>(frame).pendingDeletion().writeTo(writer);
    if (frame.failed()) {
        writer.writeKeyword("Error");
        writer.writeBool(true);
        writer.writeString(frame.errorText().c_str());
    }
    // A method halted in the debugger that work above it set aside halts again once read; one
    // the user let go from its error ends its chain.
    if (std::optional<Interpreter::Halt> halt = HaltsAside::haltOf(frame))
        writer.writeKeyword(*halt == Interpreter::Halt::none ? letGoAsideKeyword
                                                             : haltedAsideKeyword);
    writer.endBlock();
}

CallFrame* Interpreter::readFrameState(ObjFileReader& reader, CallFrame* caller) {
    return readFrame(reader, caller, true);
}

CallFrame* Interpreter::readQueuedFrame(ObjFileReader& reader) {
    return readFrame(reader, nullptr, false);
}

CallFrame* Interpreter::readFrame(ObjFileReader& reader, CallFrame* caller, bool started) {
    if (std::string_view(reader.peekKeyword()) != "Intp")
        return nullptr;
    reader.consumeKeyword();
    MethodCore* method = readCore(reader, caller);
    if (!method) {
        reader.skipRestOfBlock();
        return nullptr;
    }
    method->compileIfUncompiled();
    CallFrame* frame = CallFramePool::take();
    frame->attach(*method, nullptr, nullptr, CallFrame::Form::ordinary, nullptr);
    if (caller)
        frame->linkCaller(caller);
    // A text names what its caller's location names.
    if (caller && AnonymousMethod::owns(*method))
        frame->setLocation(caller->location());
    if (started)
        frame->enterCode();
    TolvaneObject* self = nullptr;
    TolvaneObject* at = nullptr;
    while (const char* keyword = reader.nextBlockKeyword()) {
        if (const std::string_view aside(keyword);
            aside == haltedAsideKeyword || aside == letGoAsideKeyword) {
            reader.consumeKeyword();
            HaltsAside::markRead(*frame, aside == letGoAsideKeyword);
            continue;
        }
        const std::int32_t id = MethodLanguageStatics::frameKeywords.find(keyword);
        if (id == FrameKey::stack) {
            if (started)
                readStack(reader, *frame);
            else
                readArguments(reader, *frame);
            continue;
        }
        if (id != FrameKey::ptr && id != FrameKey::pc && id != FrameKey::trigger &&
            id != FrameKey::self && id != FrameKey::mode && id != FrameKey::error &&
            id != FrameKey::deletion && id != FrameKey::deletions) {
            reader.skipKeyword();
            continue;
        }
        reader.consumeKeyword();
        switch (id) {
        case FrameKey::ptr: {
            const auto number = static_cast<int>(reader.readHex());
            ObjFileReader::registerSavedRecord(frame, number,
                                               ObjFileReader::SavedRecordKind::frame);
            break;
        }
        case FrameKey::pc:
            if (started)
                readCounter(reader, *frame);
            else
                reader.readInt64();
            break;
        case FrameKey::trigger:
            at = readLinkedObject(reader);
            break;
        case FrameKey::self:
            self = readLinkedObject(reader);
            break;
        case FrameKey::mode: {
            const int saved = reader.readInt();
            if (saved >= CallFrame::modeOrdinary && saved <= CallFrame::modeSynchronous)
                frame->setMode(static_cast<CallFrame::Mode>(saved));
            break;
        }
        case FrameKey::error:
            readError(reader, *frame);
            break;
        case FrameKey::deletion:
        case FrameKey::deletions:
            // The objects whose deletion waits for the frame: marked deleted, each with a use.
            frame->readPendingDeletion(reader, id == FrameKey::deletions);
            break;
        }
    }
    if (self || at)
        frame->setLinks(self, at);
    return frame;
}

void Interpreter::writeCallChain(ObjFileWriter& writer, const CallFrame* root) {
    if (root && root->kind() != CallFrame::kindMethod)
        return;
    writer.beginBlock("CallChain");
    for (const CallFrame* frame = root; frame; frame = frame->callee())
        writeFrameState(*frame, writer);
    writer.endBlock();
}

bool Interpreter::readCallChain(ObjFileReader& reader, CallFrame*& root) {
    root = nullptr;
    if (std::string_view(reader.peekKeyword()) != "CallChain") {
        consoleWrite("AniObject expected.\n", consolePrint);
        return false;
    }
    reader.consumeKeyword();
    CallFrame* innermost = nullptr;
    while (reader.nextBlockKeyword()) {
        CallFrame* frame = readFrameState(reader, innermost);
        if (!frame) {
            consoleWrite("Reading pc_intp failed\n", consolePrint);
            reader.skipRestOfBlock();
            discardChain(innermost);
            root = nullptr;
            return false;
        }
        if (!root)
            root = frame;
        innermost = frame;
    }
    return true;
}
