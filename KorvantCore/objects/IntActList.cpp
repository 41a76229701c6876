/*
 * Holds the methods that an object or list names for its controls, one path for each control
 * index, and has the interpreter call them. Entries without their bit in ownMask_ are borrowed
 * from another list, and a list with nothing of its own may share a whole array, so an entry is
 * replaced only after makeOwnArray and freed only when it is own. inheritFrom renews the borrowed
 * pointers. The call methods differ in context, form and arguments; call finds the method, lets
 * the builder add or decline arguments and queues the frame.
 */
#include "KorvantCore/objects/IntActList.h"

#include "KorvantBase/FastHeap.h"
#include "KorvantBase/XQHRuntimeClass.h"
#include "KorvantCore/graphics/CDragDropData.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/ControlFields.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/ObjectDialogWindows.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/Interpreter.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"

#include <cstring>
#include <functional>
#include <optional>
#include <string>

namespace {

// nameMessage is the resource number of the control's name for error texts; inUseBit is the
// control's place in the two-word state that controlsInUse fills.
struct ControlRow {
    std::uint32_t nameMessage;
    std::uint32_t inUseBit;
};

// In the order of the control indexes.
constexpr ControlRow controlRows[IntActList::controlCount] = {
    {8444, 11}, {8445, 15}, {8463, 67}, {8456, 41}, {8443, 10}, {8460, 45}, {8461, 59}, {8447, 31},
    {8458, 43}, {8442, 8},  {8448, 36}, {8446, 17}, {8441, 0},  {8455, 40}, {8449, 53}, {8457, 5},
    {8454, 38}, {8453, 39}, {8459, 44}, {9226, 76}, {8464, 71}, {8462, 64},
};

constexpr std::size_t arrayBytes = sizeof(PathVar*) * IntActList::controlCount;

bool controlHandledFlag = false;

// The rest of the code takes a null entry as a control that is not set, so a new array has to
// start out zeroed. It is released with FastFree.
PathVar** newArray() {
    return static_cast<PathVar**>(BaseDLL::FastCalloc(arrayBytes));
}

// This and the next four helpers each allocate one argument for a call. It is handed to the
// interpreter with the argument list, or recycled by call when the builder declines.
TransientObject* booleanValue(bool value) {
    TransientObject* argument = TransientObject::allocate();
    argument->setBoolean(value);
    return argument;
}

TransientObject* integerValue(int value) {
    TransientObject* argument = TransientObject::allocate();
    argument->setInteger(value);
    return argument;
}

TransientObject* realValue(double value) {
    TransientObject* argument = TransientObject::allocate();
    argument->setNumber(TransientObject::kindReal, value);
    return argument;
}

TransientObject* objectValue(NwObj* object) {
    TransientObject* argument = TransientObject::allocate();
    argument->setObject(object);
    return argument;
}

TransientObject* stringValue(const char* text) {
    TransientObject* argument = TransientObject::allocate();
    argument->setString(text);
    return argument;
}

// The controls dialog's type by the owner's class, tried in this order; a class matches
// exactly unless its derived classes count too. Lists and every other class are decided below.
struct DialogTypeRow {
    // Compared with the names of the runtime classes, so the table needs no headers of the classes
    // it lists.
    const char* className;
    int type;
    bool derivedToo;
};
// The first matching row decides. A class derived from NwArc gives 5 because that row counts
// derived classes, whereas one derived from Network does not match the Network row.
constexpr DialogTypeRow dialogTypeRows[] = {
    {"NwList2D", 0, false},        {"NwStack", 0, false},        {"NwRandom", 0, false},
    {"NwQueue", 0, false},         {"NwTimeSequence", 0, false}, {"NwChart", 0, false},
    {"NwGantt", 0, false},         {"NwXYPlotter", 0, false},    {"Method", 0, false},
    {"Network", 3, false},         {"Interface", 4, false},      {"NwArc", 5, true},
    {"Vehicle", 6, false},         {"MatToken", 7, true},        {"Generator", 8, false},
    {"FlowCtrl", 8, false},        {"EventCtl", 9, false},       {"Comment", 10, false},
    {"NwData", 10, false},         {"UserDialog", 11, false},    {"NwDialog", 11, false},
    {"FileSS", 11, false},         {"SQLiteIF", 11, false},      {"NwSocket", 11, false},
    {"NwTrigger", 11, false},      {"NwFileLink", 11, false},    {"NwOle", 11, false},
    {"GaOptimization", 11, false}, {"NwDisplay", 11, true},      {"NwChromosomeCoding", 11, true},
    {"NwExporter", 12, false},     {"NwWorker", 13, false},      {"NwShift", 14, false},
};
constexpr int otherClassesDialogType = 4;
constexpr int formatListDialogType = 1;
constexpr int listDialogType = 2;

// Only an NwObj carries the flag, so the kind is tested before the cast, and a list counts as not
// deleted.
bool isDeletedObject(const TolvaneObject* object) {
    return object->isKindOf(NwObj::Class()) &&
           static_cast<const NwObj*>(object)->hasFlag(NwObj::flagDeleted);
}

} // namespace

// One call of a control: where its method is looked up, whom it is called for, how it is
// queued and which arguments it gets. The builder may decline the call for the method found.
struct IntActList::Call {
    using Arguments = Interpreter::Arguments;

    int index;
    NwObj* context; // null: the nearest frame or folder of the object
    // Must be an NwObj when context is null, because call casts it to one in that case.
    TolvaneObject* self;
    TolvaneObject* trigger;
    CallFrame::Form form;
    // Returns false to decline the call. Left empty, it means a call without arguments.
    std::function<bool(const MethodCore&, Arguments&)> arguments;
};

// The index must lie between 0 and controlCount - 1; it is not checked here or in inUseBit.
std::uint32_t IntActList::controlNameMessage(int index) {
    return controlRows[index].nameMessage;
}

std::uint32_t IntActList::inUseBit(int index) {
    return controlRows[index].inUseBit;
}

IntActList::IntActList(TolvaneObject* owner, std::uint32_t ownMask)
    : entries_(newArray()), ownMask_(ownMask), ownsArray_(true), owner_(owner) {}

IntActList::IntActList(TolvaneObject* owner, const IntActList& prototype, int mode)
    : entries_(prototype.entries_), ownMask_(0), ownsArray_(false), owner_(owner) {
    // A copy (mode 3) copies what the template owns, as a duplicate does: sharing an array of
    // the template that is not its origin would outlive the template's own entries.
    bool copies =
        mode == NwObj::modeNewClass ||
        ((mode == NwObj::modeDuplicate || mode == NwObj::modeCopy) && prototype.ownMask_ != 0);
    // Without a copy the list goes on sharing the prototype's array, with no own bits and nothing
    // to free.
    if (!copies)
        return;
    entries_ = newArray();
    ownsArray_ = true;
    // Set before the loop because isOwn reads it. A new class owns every control and so copies
    // each entry that is set; a duplicate copies the template's own entries and goes on borrowing
    // the others.
    ownMask_ = mode == NwObj::modeNewClass ? allOwn : prototype.ownMask_;
    for (int i = 0; i < controlCount; ++i) {
        PathVar* entry = prototype.entries_[i];
        entries_[i] = isOwn(i) && entry ? PathVar::createCopy(*entry) : entry;
    }
}

// A shared array is left alone, since another list frees it. In an array of its own only own
// entries are destroyed, as the others belong to the list they were borrowed from.
IntActList::~IntActList() {
    if (ownsArray_) {
        for (int i = 0; i < controlCount; ++i)
            freeOwnEntry(i);
        BaseDLL::FastFree(entries_);
    }
}

// Leaves the own bit as it is, so the control then counts as own and empty until the caller stores
// an entry or clears the bit.
void IntActList::freeOwnEntry(int index) {
    if (isOwn(index) && ownsArray_) {
        PathVar::destroy(entries_[index]);
        entries_[index] = nullptr;
    }
}

void IntActList::makeOwnArray() {
    if (ownsArray_)
        return;
    PathVar** own = newArray();
    // Copies the pointers, not the entries: the mask does not change, and what was borrowed before
    // is still borrowed.
    std::memcpy(own, entries_, arrayBytes);
    entries_ = own;
    ownsArray_ = true;
}

// Makes the list independent of its origin. Borrowed entries are copied while the mask still tells
// them apart; setting the mask first would leave them uncopied, to be freed later as if they were
// own. Controls that are not set become own and empty.
void IntActList::makeEveryEntryOwn() {
    makeOwnArray();
    for (int i = 0; i < controlCount; ++i)
        if (!isOwn(i) && entries_[i])
            entries_[i] = PathVar::createCopy(*entries_[i]);
    ownMask_ = allOwn;
}

bool IntActList::inheritFrom(const IntActList* origin) {
    if (origin) {
        // With nothing of its own the list can share the origin's array. Only the old array is
        // freed, since the entries in it were all borrowed.
        if (ownMask_ == 0) {
            if (ownsArray_)
                BaseDLL::FastFree(entries_);
            entries_ = origin->entries_;
            ownsArray_ = false;
            return true;
        }
        makeOwnArray();
        // Own entries stay, while each borrowed pointer is taken anew from the origin, whose entry
        // may have been replaced.
        for (int i = 0; i < controlCount; ++i)
            if (!isOwn(i))
                entries_[i] = origin->entries_[i];
        return true;
    }
    // False tells the caller that neither own entries nor an origin remain, so that the list may
    // be dropped. Nothing has been changed at that point.
    if (ownMask_ == 0)
        return false;
    makeOwnArray();
    // Without an origin there is nothing left to borrow from, so the old pointers are cleared
    // before they can dangle.
    for (int i = 0; i < controlCount; ++i)
        if (!isOwn(i))
            entries_[i] = nullptr;
    return true;
}

const IntActList* IntActList::originEntries() const {
    if (owner_->isKindOf(List::Class())) {
        // The list of the same name that the origin of the list's holder has.
        auto* list = static_cast<List*>(owner_);
        NwObj* holder = list->owner();
        List* origin = holder ? holder->originList(list, "") : nullptr;
        return origin ? origin->getControls() : nullptr;
    }
    if (!owner_->isKindOf(NwObj::Class()))
        return nullptr;
    NwObj* origin = static_cast<NwObj*>(owner_)->origin();
    return origin ? origin->controls() : nullptr;
}

// For an object the origin itself counts, even one without controls. For a list there must be a
// matching list in the origin of its holder, and that list must have controls.
bool IntActList::ownerHasOrigin() const {
    return owner_->isKindOf(NwObj::Class()) ? static_cast<NwObj*>(owner_)->origin() != nullptr
                                            : originEntries() != nullptr;
}

int IntActList::dialogTypeFor(const TolvaneObject& owner) {
    // Lists are decided by their ownership flag before the class table is searched.
    if (owner.isKindOf(List::Class()))
        return static_cast<const List&>(owner).ownershipFlags() & List::formatListFlag
                   ? formatListDialogType
                   : listDialogType;
    const XQHRuntimeClass* objectClass = owner.getClass();
    for (const DialogTypeRow& row : dialogTypeRows)
        if (row.derivedToo ? objectClass->isKindOf(row.className)
                           : objectClass->isMemberOf(row.className))
            return row.type;
    return otherClassesDialogType;
}

void IntActList::openDialog() {
    if (ObjectDialogWindows* windows = ObjectDialogWindows::installed())
        windows->editControls(*this, dialogTypeFor(*owner_));
}

void IntActList::fillDialog(ControlFields& dialog) {
    // Without an origin there is nothing to inherit, so each field is shown as the object's own.
    const bool allOwnHere = !ownerHasOrigin();
    if (owner_->isKindOf(NwObj::Class())) {
        auto* object = static_cast<NwObj*>(owner_);
        const PathVar* open = entries_[openControl];
        // A void path is not resolved. A method that cannot be found raises no message here; its
        // field just stays enabled.
        const MethodCore* method = open && !open->isVoid()
                                       ? open->resolveMethod(object->getFrameOrFolder(), object)
                                       : nullptr;
        if (method && method->isEncrypted())
            dialog.disableOpenField();
    }
    for (int i = controlCount - 1; i >= 0; --i) {
        if (!dialog.hasField(i))
            continue;
        // The text is kept in a local because writeField gets a pointer into it.
        const std::optional<std::string> path = entries_[i] ? entries_[i]->getPath() : std::nullopt;
        dialog.writeField(i, allOwnHere || isOwn(i), path ? path->c_str() : "");
    }
}

void IntActList::applyDialog(ControlFields& dialog) {
    const bool allOwnHere = !ownerHasOrigin();
    makeOwnArray();
    for (int i = controlCount - 1; i >= 0; --i) {
        if (!dialog.hasField(i))
            continue;
        // Without an origin the dialog's own flag does not matter and each field is set. A field
        // that is own but empty switches the control off rather than inheriting it.
        if (allOwnHere || dialog.fieldIsOwn(i))
            setControl(i, dialog.fieldText(i).c_str());
        else
            inheritControl(i);
    }
    // Taken before the list may be freed below: after freeControls only these locals are used, no
    // member of this list.
    TolvaneObject* owner = owner_;
    const bool isObject = owner->isKindOf(NwObj::Class());
    List* list = owner->isKindOf(List::Class()) ? static_cast<List*>(owner) : nullptr;
    // The object that passes the change on to the objects derived from it.
    NwObj* propagating = isObject ? static_cast<NwObj*>(owner) : list ? list->owner() : nullptr;
    // Nothing of its own left: the origin's entries again, or no list at all.
    if (ownMask_ == 0 && !inheritFrom(originEntries())) {
        if (isObject)
            static_cast<NwObj*>(owner)->freeControls();
        else if (list)
            list->freeControls();
    }
    if (propagating)
        propagating->propagateToDerivatives();
}

// Gives the control an own value. Null or empty text makes it own and empty, which hides the
// origin's method, unlike inheritControl, which brings that method back.
void IntActList::setControl(int index, const char* pathText) {
    makeOwnArray();
    if (pathText && *pathText) {
        // A borrowed entry is replaced by a new one, because assigning to it would change the
        // origin's control as well.
        if (!isOwn(index) || !entries_[index])
            entries_[index] = PathVar::create();
        entries_[index]->assignText(pathText);
    } else {
        freeOwnEntry(index);
        // freeOwnEntry does nothing for a borrowed entry, so the pointer is cleared here without
        // destroying what it points to.
        entries_[index] = nullptr;
    }
    // The bit is set last. Set earlier, it would make the steps above take a borrowed entry for an
    // own one and free or overwrite it.
    ownMask_ |= std::uint32_t{1} << index;
}

void IntActList::inheritControl(int index) {
    makeOwnArray();
    // Freed while the own bit is still set, since freeOwnEntry skips an entry without it.
    freeOwnEntry(index);
    const IntActList* origin = originEntries();
    entries_[index] = origin ? origin->entries_[index] : nullptr;
    ownMask_ &= ~(std::uint32_t{1} << index);
}

// Reads or writes one control for a script value. setLocally tells afterwards whether the control
// is own; the result is false only when the value could not be stored.
bool IntActList::accessControl(bool write, int index, TransientObject& value, bool& setLocally) {
    bool done = true;
    NwObj* object =
        owner_ && owner_->isKindOf(NwObj::Class()) ? static_cast<NwObj*>(owner_) : nullptr;
    // A list's controls name their methods from the object that holds the list.
    NwObj* holder = object ? object
                    : owner_ && owner_->isKindOf(List::Class())
                        ? static_cast<List*>(owner_)->owner()
                        : nullptr;
    if (write) {
        // Writing to a borrowed or empty control first gives it an own entry, so the origin's path
        // stays untouched.
        if (!isOwn(index) || !entries_[index]) {
            makeOwnArray();
            entries_[index] = PathVar::create();
            ownMask_ |= std::uint32_t{1} << index;
        }
        done = value.storeInPathVar(*entries_[index]);
        // Objects derived from this one may hold the old pointer, so they are brought up to date
        // after a write.
        if (object)
            object->propagateToDerivatives();
    } else if (entries_[index] && holder) {
        // The path is read relative to the frame or folder of the holder. An empty control, or a
        // list without a holder, leaves the value as it came.
        value.setObjectFromPath(entries_[index], holder->getFrameOrFolder());
    }
    setLocally = isOwn(index);
    return done;
}

void IntActList::relocate() {
    // Borrowed entries are left to the list that owns them; relocating them here would treat the
    // same entry more than once.
    for (int i = 0; i < controlCount; ++i)
        if (isOwn(i) && ownsArray_ && entries_[i])
            entries_[i]->relocate();
}

// Sets one bit for each control that names something. The bit numbers go beyond 63, hence two
// words.
void IntActList::controlsInUse(std::uint64_t (&state)[2]) const {
    state[0] = state[1] = 0;
    for (int i = 0; i < controlCount; ++i) {
        const PathVar* entry = entries_[i];
        if (!entry || entry->isVoid())
            continue;
        // A link whose object is gone names no method any more and does not count.
        if (entry->kind() == PathVar::kindLink && !entry->linkedObject())
            continue;
        std::uint32_t bit = controlRows[i].inUseBit;
        // Control 2 has bit 67, which is bit 3 of the second word; control 0 has bit 11, which is
        // bit 11 of the first.
        state[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
}

// Counts only what this list owns, so a shared array and borrowed entries are not counted again
// for each list that uses them.
std::uint64_t IntActList::memUsage() const {
    std::uint64_t bytes = sizeof(IntActList);
    if (!ownsArray_)
        return bytes;
    bytes += arrayBytes;
    for (int i = 0; i < controlCount; ++i)
        if (isOwn(i) && entries_[i])
            bytes += entries_[i]->contentSize();
    return bytes;
}

void IntActList::writeTo(ObjFileWriter& writer) const {
    if (ownMask_ == 0)
        return;
    const bool hasOrigin = ownerHasOrigin();
    bool open = false;
    for (int i = controlCount - 1; i >= 0; --i) {
        // Against an origin every own entry counts, an emptied one too; without one, only what
        // is set.
        if (hasOrigin ? !isOwn(i) : !entries_[i])
            continue;
        // The block is begun at the first entry to be written, so a list with nothing to save
        // leaves no empty block.
        if (!open)
            writer.beginBlock("interactions");
        open = true;
        writer.writeKeyword("-");
        writer.writeSpacedInt(i);
        PathVar::writeTo(entries_[i], writer);
    }
    if (open)
        writer.endBlock();
}

void IntActList::readFrom(ObjFileReader& reader, int fileVersion) {
    while (reader.nextBlockKeyword()) {
        reader.consumeKeyword();
        int index = reader.readInt();
        if (fileVersion < indexedBlockVersion) {
            // Older files count from 1 and set a control only on a " True" line.
            if (!reader.readBool())
                continue;
            // A 1 in such a file is control 0 here.
            --index;
        }
        // The rest of the line is skipped, so an unknown control does not disturb the entries
        // after it.
        if (index < 0 || index >= controlCount) {
            reader.skipLine();
            continue;
        }
        bool missing = false;
        PathVar* value = PathVar::readNew(reader, &missing);
        // In older files a void path also stands for an empty control.
        bool empty = missing || (fileVersion < indexedBlockVersion && value && value->isVoid());
        if (empty) {
            PathVar::destroy(value);
            value = nullptr;
        }
        makeOwnArray();
        // Frees the value that an earlier line for the same control may have set, so the last line
        // counts.
        freeOwnEntry(index);
        entries_[index] = value;
        // Set for an empty value too, so a control that was switched off against its origin stays
        // so after loading.
        ownMask_ |= std::uint32_t{1} << index;
    }
}

// Looks the method up from the object's own frame or folder and reports a path that leads to none.
// The entry must be one of this list's, as the report finds the control by its address.
MethodCore* IntActList::findControlMethod(const PathVar& entry, NwObj* object) {
    NwObj* context = object->getFrameOrFolder();
    MethodCore* method = entry.resolveMethod(context, object);
    if (!method)
        reportInvalidControl(entry, context);
    return method;
}

MethodCore* IntActList::findControlMethodIn(const PathVar& entry, TolvaneObject* object,
                                            NwObj* context) {
    // An owner that is no NwObj, such as a list, cannot stand as the object of the lookup, so only
    // the given context counts.
    TolvaneObject* self = object->isKindOf(NwObj::Class()) ? object : nullptr;
    MethodCore* method = entry.resolveMethod(context, self);
    if (!method)
        reportInvalidControl(entry, context);
    return method;
}

// Finds the method without calling it. Null means an empty control or a path that leads to no
// method, and no message is shown, unlike in findControlMethod.
MethodCore* IntActList::resolvedControlMethod(int index, NwObj* object) const {
    const PathVar* entry = entries_[index];
    if (!entry || entry->isVoid())
        return nullptr;
    return entry->resolveMethod(object->getFrameOrFolder(), object);
}

void IntActList::reportInvalidControl(const PathVar& entry, NwObj*) {
    controlHandledFlag = false;
    int index = 0;
    // The entry is found by its address, not its path, since two controls may name the same
    // method. If it is not in the array, the message goes out without a control name.
    while (index < controlCount && entries_[index] != &entry)
        ++index;
    const char* ownerName =
        owner_->isKindOf(NwObj::Class()) ? static_cast<NwObj*>(owner_)->getName() : "";
    std::string path = entry.getPath().value_or("");
    ResMessage::loadUtf8With3(
        missingMethodMessage,
        MsgArg::fromString(
            index < controlCount ? loadResourceStringAsUtf8(controlRows[index].nameMessage) : ""),
        MsgArg::fromString(path.c_str()), MsgArg::fromString(ownerName))
        .showErrorUtf8();
}

bool IntActList::controlHandled() {
    return controlHandledFlag;
}

// False means that no method was called: the control is empty, its method was not found or the
// builder declined. True means that the call was queued, even if its frame failed, in which case
// the error is reported here.
bool IntActList::call(const Call& call) {
    PathVar* entry = entries_[call.index];
    if (!entry || entry->isVoid())
        return false;
    MethodCore* method = call.context ? findControlMethodIn(*entry, call.self, call.context)
                                      : findControlMethod(*entry, static_cast<NwObj*>(call.self));
    // The missing method has been reported by now.
    if (!method)
        return controlHandledFlag;
    Interpreter::Arguments arguments;
    if (call.arguments && !call.arguments(*method, arguments)) {
        // A builder may have added arguments before it declined. They were not handed to the
        // interpreter, so they are recycled here.
        for (TransientObject* argument : arguments)
            TransientObject::recycle(argument);
        return false;
    }
    CallFrame* frame = Interpreter::queueControl(call.form, *method, call.self, call.trigger,
                                                 std::move(arguments));
    if (frame->failed())
        frame->reportControlError(call.index);
    return true;
}

namespace {

using Arguments = Interpreter::Arguments;

// One argument of the given kind when the method declares parameters.
std::function<bool(const MethodCore&, Arguments&)> whenDeclared(TransientObject* (*make)(double),
                                                                double value) {
    // Both values are captured by copy, because the function is run only after whenDeclared has
    // returned.
    return [make, value](const MethodCore& method, Arguments& arguments) {
        if (method.parameterCount() > 0)
            arguments.push_back(make(value));
        return true;
    };
}

// Lets whenDeclared, which carries its value as a double, pass a flag: true travels as 1 and
// becomes true again.
TransientObject* booleanOf(double value) {
    return booleanValue(value != 0);
}

} // namespace

bool IntActList::callConstructorControl(NwObj* context, NwObj* object, bool in3D) {
    // With parameters the method runs for both creations and is told which one it is; without them
    // the 3D creation is declined and the result is false.
    return call({constructorControl, context, object, object, CallFrame::Form::constructor,
                 [in3D](const MethodCore& method, Arguments& arguments) {
                     if (method.parameterCount() == 0)
                         return !in3D; // a method without parameters runs for the 2D creation
                     arguments.push_back(booleanValue(in3D));
                     return true;
                 }});
}

bool IntActList::callDestructorControl(NwObj* context, NwObj* object) {
    return call({destructorControl, context, object, object, CallFrame::Form::deletion, {}});
}

// The object is the one the method is called for and the other is the trigger. The three arguments
// are passed whatever the method declares.
bool IntActList::callConnectControl(NwObj* object, NwObj* other, NwObj* first, NwObj* second,
                                    bool connected) {
    return call({connectControl, nullptr, object, other, CallFrame::Form::connect,
                 [=](const MethodCore&, Arguments& arguments) {
                     arguments = {objectValue(first), objectValue(second), booleanValue(connected)};
                     return true;
                 }});
}

bool IntActList::callSelectControl(NwObj* object) {
    return call({selectControl, nullptr, object, object, CallFrame::Form::ordinary, {}});
}

// The method learns whether it was opened from 3D only if it declares a parameter.
bool IntActList::callOpenControl(NwObj* context, NwObj* object, bool from3D) {
    return call({openControl, context, object, object, CallFrame::Form::ordinary,
                 whenDeclared(booleanOf, from3D)});
}

bool IntActList::callPlausibilityControl(NwObj* context, TolvaneObject* object,
                                         const std::pair<int, int>* cell) {
    return call({plausibilityControl, context, object, object, CallFrame::Form::ordinary,
                 [cell](const MethodCore& method, Arguments& arguments) {
                     // Without a cell, or with a negative first index, the method is called
                     // without arguments.
                     if (!cell || cell->first < 0)
                         return true;
                     // A check of one cell needs a method with exactly two parameters. For the
                     // cell 3, 5 it gets the integers 3 and 5; a method with one parameter is not
                     // called.
                     if (method.parameterCount() != 2)
                         return false;
                     arguments.push_back(integerValue(cell->first));
                     arguments.push_back(integerValue(cell->second));
                     return true;
                 }});
}

bool IntActList::callRenameControl(NwObj* context, NwObj* object, const char* oldName,
                                   const char* newName, bool flag) {
    // The lambda holds only the pointers to the names, which is enough because call builds the
    // arguments before it returns.
    return call({renameControl, context, object, object, CallFrame::Form::ordinary,
                 [=](const MethodCore&, Arguments& arguments) {
                     arguments = {stringValue(oldName), stringValue(newName), booleanValue(flag)};
                     return true;
                 }});
}

bool IntActList::callFailureControl(NwObj* object, bool begin, const char* failureName) {
    // The method gets as much as it declares: nothing, the begin flag, or the flag and the
    // failure's name. A null name is passed as empty text.
    return call({failureControl, nullptr, object, object, CallFrame::Form::ordinary,
                 [=](const MethodCore& method, Arguments& arguments) {
                     if (method.parameterCount() > 0)
                         arguments.push_back(booleanValue(begin));
                     if (method.parameterCount() > 1)
                         arguments.push_back(stringValue(failureName ? failureName : ""));
                     return true;
                 }});
}

// Calls the same control as callFailureControl, but declines a method with fewer than two
// parameters, so the name is not lost silently.
bool IntActList::callFailureControlWithName(NwObj* object, bool begin, const char* failureName) {
    return call({failureControl, nullptr, object, object, CallFrame::Form::ordinary,
                 [=](const MethodCore& method, Arguments& arguments) {
                     if (method.parameterCount() < 2)
                         return false;
                     arguments = {booleanValue(begin), stringValue(failureName ? failureName : "")};
                     return true;
                 }});
}

bool IntActList::callControl(NwObj* object, double duration) {
    // Calls the pause control, with the duration as a real number if the method declares a
    // parameter.
    return call({pauseControl, nullptr, object, object, CallFrame::Form::ordinary,
                 whenDeclared(realValue, duration)});
}

bool IntActList::callCloseControl(NwObj* object) {
    // An object already marked as deleted gets no close call.
    if (object->hasFlag(NwObj::flagDeleted))
        return false;
    return call({closeControl, nullptr, object, object, CallFrame::Form::ordinary, {}});
}

// Also serves owners that are no NwObj. For these the context must not be null, since call would
// otherwise cast the owner to an NwObj.
bool IntActList::callCloseControlWithValue(NwObj* context, TolvaneObject* object, int value) {
    if (isDeletedObject(object))
        return false;
    return call({closeControl, context, object, object, CallFrame::Form::first,
                 [value](const MethodCore&, Arguments& arguments) {
                     // Any value other than 0 is passed as true, so 2 and 1 look the same to the
                     // method.
                     arguments.push_back(booleanValue(value != 0));
                     return true;
                 }});
}

bool IntActList::callInitControl(NwObj* object) {
    return call({initControl, nullptr, object, object, CallFrame::Form::ordinary, {}});
}

// The result tells whether the control is set, not whether a method ran: an empty drop gives true
// without a call, and so does a method that is not found.
bool IntActList::callDragDropControl(NwObj* object, const CDragDropData& drop) {
    const PathVar* entry = entries_[dragDropControl];
    if (!entry || entry->isVoid())
        return false;
    if (drop.isEmpty())
        return true;
    call({dragDropControl, nullptr, object, object, CallFrame::Form::ordinary,
          [&drop](const MethodCore& method, Arguments& arguments) {
              // A method without parameters is called without the drop, which it could not take.
              if (method.parameterCount() == 0)
                  return true;
              const std::uint8_t kind = method.parameterKind(0);
              const std::vector<NwObj*>& objects = drop.objects();
              TransientObject* value = TransientObject::allocate();
              // The kind of the first parameter decides. A string parameter gets the text even for
              // several objects; an array parameter, or more than one object, gives an array; a
              // single object is passed as itself, and a drop without objects as a null object.
              if (kind == TransientObject::kindString)
                  value->setString(drop.narrowText().c_str());
              else if (kind == TransientObject::kindArray || objects.size() > 1)
                  value->setObjectArray(objects.data(), static_cast<std::int32_t>(objects.size()));
              else
                  value->setObject(objects.empty() ? nullptr : objects.front());
              arguments.push_back(value);
              return true;
          }});
    return true;
}

bool IntActList::callAvailableControl(NwObj* object) {
    return call({availableControl, nullptr, object, object, CallFrame::Form::ordinary, {}});
}

bool IntActList::callNotAvailableControl(NwObj* object) {
    return call({notAvailableControl, nullptr, object, object, CallFrame::Form::ordinary, {}});
}

bool IntActList::callRelabelControl(NwObj* object, const char* oldLabel, const char* newLabel,
                                    bool flag) {
    return call({relabelControl, nullptr, object, object, CallFrame::Form::ordinary,
                 [=](const MethodCore&, Arguments& arguments) {
                     arguments = {stringValue(oldLabel), stringValue(newLabel), booleanValue(flag)};
                     return true;
                 }});
}

bool IntActList::callChangePathControl(NwObj* first, NwObj* second, const char* oldPath,
                                       const char* newPath, bool flag) {
    // The method is looked up from the frame or folder of the first object and called for it, with
    // the second as the trigger.
    return call({changePathControl, nullptr, first, second, CallFrame::Form::ordinary,
                 [=](const MethodCore&, Arguments& arguments) {
                     arguments = {stringValue(oldPath), stringValue(newPath), booleanValue(flag)};
                     return true;
                 }});
}

bool IntActList::callMoveInFrameControl(NwObj* object, int oldX, int oldY, int newX, int newY) {
    return call({moveInFrameControl, nullptr, object, object, CallFrame::Form::ordinary,
                 [=](const MethodCore&, Arguments& arguments) {
                     // The old position comes first, then the new one, each with x before y.
                     arguments = {integerValue(oldX), integerValue(oldY), integerValue(newX),
                                  integerValue(newY)};
                     return true;
                 }});
}

bool IntActList::callMoveToFolderControl(NwObj* first, NwObj* second, const char* oldPath,
                                         const char* newPath) {
    return call({moveToFolderControl, nullptr, first, second, CallFrame::Form::ordinary,
                 [=](const MethodCore&, Arguments& arguments) {
                     // The third argument is true in each call, where callChangePathControl passes
                     // on its caller's flag.
                     arguments = {stringValue(oldPath), stringValue(newPath), booleanValue(true)};
                     return true;
                 }});
}

bool IntActList::callPermitDeleteControl(NwObj* object) {
    // Queued in the deletion form, as the destructor control is. The result says only that a
    // method was called, not what it decided.
    return call({permitDeleteControl, nullptr, object, object, CallFrame::Form::deletion, {}});
}

bool IntActList::callUnplannedControl(NwObj* object, double duration) {
    // The duration is passed as a real number, and only to a method that declares a parameter.
    return call({unplannedControl, nullptr, object, object, CallFrame::Form::ordinary,
                 whenDeclared(realValue, duration)});
}

bool IntActList::callStartStopControl(NwObj* object) {
    return call({startStopControl, nullptr, object, object, CallFrame::Form::ordinary, {}});
}

bool IntActList::callResetControl(NwObj* object) {
    return call({resetControl, nullptr, object, object, CallFrame::Form::ordinary, {}});
}
