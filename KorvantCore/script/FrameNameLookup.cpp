#include "KorvantCore/script/FrameNameLookup.h"

#include "KorvantCore/lists/List.h"
#include "KorvantCore/methods/BuiltinRow.h"
#include "KorvantCore/methods/FuncSymbolTable.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/objects/NwObj.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/ArrayElement.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/CallFrame.h"
#include "KorvantCore/script/FuncSymbol.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpecTable.h"
#include "KorvantCore/util/MsgArg.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"
#include "KorvantCore/util/ResMessage.h"
#include "KorvantCore/util/TrimmedText.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <vector>

namespace {

using T = TransientObject;

struct NamedStep {
    std::string name;
    // One or two, as written between the brackets.
    std::vector<std::string> indexes;
};

struct NamedPath {
    bool absolute = false;
    std::vector<NamedStep> steps;
};

// The names and indexes up to a "," or the end; none for a name left empty or brackets that
// do not close.
std::optional<NamedPath> splitNamePath(const std::string& text) {
    NamedPath path;
    std::size_t at = 0;
    if (!text.empty() && text[0] == '.') {
        path.absolute = true;
        at = 1;
    }
    for (;;) {
        NamedStep step;
        const std::size_t end = text.find_first_of(".[,", at);
        step.name = trimmedText(text.substr(at, end == std::string::npos ? end : end - at));
        if (step.name.empty())
            return std::nullopt;
        at = end;
        if (at != std::string::npos && text[at] == '[') {
            const std::size_t close = text.find(']', at);
            if (close == std::string::npos)
                return std::nullopt;
            std::string inside = text.substr(at + 1, close - at - 1);
            for (std::size_t from = 0;;) {
                const std::size_t comma = inside.find(',', from);
                step.indexes.push_back(trimmedText(inside.substr(from, comma - from)));
                if (step.indexes.back().empty() || step.indexes.size() > 2)
                    return std::nullopt;
                if (comma == std::string::npos)
                    break;
                from = comma + 1;
            }
            at = close + 1;
        }
        path.steps.push_back(std::move(step));
        if (at == std::string::npos || at >= text.size() || text[at] == ',')
            return path;
        if (text[at] != '.')
            return std::nullopt;
        ++at;
    }
}

bool sameName(const char* declared, const std::string& name) {
    return declared && compareNamesNoCase(declared, name.c_str()) == 0;
}

// A variable of the frame by name, in scope at the line.
struct VariableSearch {
    const T* value = nullptr;
    // The message that answers at once, with the name, when the local is out of scope.
    std::uint32_t refusal = 0;
};

VariableSearch frameVariable(CallFrame& frame, const std::string& name, std::int32_t line) {
    VariableSearch found;
    const MethodCore& core = frame.method();
    const std::int32_t current = FrameNameLookup::currentLine(frame);
    const TypeSpec* taken = nullptr;
    const TypeSpecTable& locals = core.locals();
    // From the last declared to the first: the earliest one in scope is taken.
    for (std::uint32_t i = locals.count(); i-- > 0;) {
        const TypeSpec& local = locals[i];
        if (!sameName(local.name, name))
            continue;
        if (local.line > 0) {
            if (local.line < current && line < local.line) {
                found.refusal = FrameNameLookup::hiddenByLocalMessage;
                return found;
            }
            if (local.line >= current) {
                if (line >= local.line) {
                    found.refusal = FrameNameLookup::localNotVisibleMessage;
                    return found;
                }
                break;
            }
        }
        taken = &local;
    }
    const TypeSpecTable& parameters = core.parameters();
    for (std::uint32_t i = parameters.count(); i-- > 0;)
        if (sameName(parameters[i].name, name))
            taken = &parameters[i];
    const std::uint32_t slots = frame.paramCount() + frame.localCount();
    if (taken && taken->slot > 0 && static_cast<std::uint32_t>(taken->slot) <= slots)
        found.value = frame.slot(taken->slot);
    return found;
}

// An index as written: a whole number, or a variable of the frame holding one (a real in the
// integer range counts, cut toward zero).
std::optional<std::int32_t> indexNamed(CallFrame& frame, const std::string& text,
                                       std::int32_t line) {
    char* end = nullptr;
    const long number = std::strtol(text.c_str(), &end, 10);
    if (end && *end == '\0')
        return static_cast<std::int32_t>(number);
    const T* value = frameVariable(frame, text, line).value;
    if (!value)
        return std::nullopt;
    if (value->getKind() == T::kindInteger)
        return value->getInteger();
    if (value->getKind() == T::kindReal && T::fitsInteger(value->getNumber()))
        return static_cast<std::int32_t>(value->getNumber());
    return std::nullopt;
}

// Where the walk stands: at a model object, or at a value (which may name one).
class FrameNameWalk {
public:
    FrameNameWalk(CallFrame& frame, std::int32_t line) : frame_(frame), line_(line) {}

    bool atObject(TolvaneObject* object) {
        object_ = object;
        value_ = nullptr;
        return object != nullptr;
    }
    void atValue(const T& value) {
        value_ = &value;
        object_ = nullptr;
    }
    // A value read into the walk's own record.
    T& readRecord() {
        T& record = reads_[next_ ^= 1];
        record.releaseIfOwned();
        record.setVoid();
        return record;
    }

    // The object the walk stands at; a value standing for one counts.
    TolvaneObject* object() const {
        if (object_ || !value_)
            return object_;
        if (value_->getKind() == T::kindAccess)
            return static_cast<TolvaneObject*>(value_->getPointer());
        return value_->getObjectIfObject();
    }
    const T* value() const { return value_; }

    // A child of the object standing, else its readable attribute.
    bool step(const std::string& name) {
        TolvaneObject* at = object();
        if (!at)
            return false;
        ZYQ_TableString entry(name.c_str());
        if (NwObj* child = at->findChild(entry.getEntry()))
            return atObject(child);
        if (at->memberKind(entry.getEntry()) == memberMethod)
            return false;
        T& read = readRecord();
        MemberAccess request;
        request.result = &read;
        request.name = entry.getEntry();
        if (!at->accessMember(request) || read.getKind() == T::kindError)
            return false;
        atValue(read);
        return true;
    }

    // The array element or the list cell that the indexes select.
    bool index(const std::vector<std::string>& written) {
        T numbers[2];
        const T* indexes[2] = {&numbers[0], &numbers[1]};
        const auto count = static_cast<std::int32_t>(written.size());
        for (std::int32_t i = 0; i < count; ++i) {
            std::optional<std::int32_t> number = indexNamed(frame_, written[i], line_);
            if (!number)
                return false;
            numbers[i].setInteger(*number);
        }
        if (value_ && value_->getKind() == T::kindArray) {
            const ArrayElement::Position position = ArrayElement::locate(*value_, indexes, count);
            if (position.error)
                return false;
            T& element = readRecord();
            ArrayElement::read(*value_, position.position, element);
            atValue(element);
            return true;
        }
        List* list = value_ ? value_->getList() : nullptr;
        if (!list && object_ && object_->isKindOf(NwObj::Class())) {
            // An object is indexed through the list it carries.
            T named;
            named.setObject(static_cast<NwObj*>(object_));
            list = named.getList();
        }
        if (!list)
            return false;
        T& cell = readRecord();
        MemberAccess request;
        request.result = &cell;
        request.arguments = const_cast<T* const*>(indexes);
        request.argumentCount = count;
        if (!list->accessMember(request) || cell.getKind() == T::kindError)
            return false;
        atValue(cell);
        return true;
    }

private:
    CallFrame& frame_;
    std::int32_t line_;
    TolvaneObject* object_ = nullptr;
    const T* value_ = nullptr;
    // A read may take its value from the one read before it.
    T reads_[2];
    unsigned next_ = 0;
};

// The first name's own meanings; false when it has none of them and is looked up as any other.
// `consumed` counts the names it took (two for "self.location" of an attribute's method);
// `found` is false when the name stands for nothing.
bool frameFirstName(CallFrame& frame, const NamedPath& path, FrameNameWalk& walk, std::int32_t line,
                    T& result, std::size_t& consumed, bool& found) {
    const std::string& name = path.steps[0].name;
    const bool runsMethod = frame.kind() != CallFrame::kindFormula;
    MethodCore& core = frame.method();
    consumed = 1;
    found = true;
    if (sameName("self", name) && runsMethod) {
        if (!core.heldByAttribute()) {
            walk.atObject(&core.owner());
            return true;
        }
        // An attribute's method is no object: only its holder is named through it.
        const bool toHolder = path.steps.size() > 1 && (sameName("location", path.steps[1].name) ||
                                                        sameName("standort", path.steps[1].name) ||
                                                        path.steps[1].name == "~");
        consumed = 2;
        found = toHolder && walk.atObject(&core.owner());
        return true;
    }
    if (sameName("root", name)) {
        found = frame.location() && walk.atObject(PathVar::outermostBelowFolder(frame.location()));
        return true;
    }
    if (sameName("basis", name)) {
        found = walk.atObject(NwObjFolder::rootFolder());
        return true;
    }
    if (name == "?" || name == "@") {
        found = walk.atObject(name == "?" ? frame.self() : frame.trigger());
        return true;
    }
    if (sameName("result", name)) {
        walk.atValue(*frame.result());
        return true;
    }
    if (!runsMethod)
        return false;
    const VariableSearch variable = frameVariable(frame, name, line);
    if (variable.refusal) {
        ResMessage refusal =
            ResMessage::loadUtf8With1(variable.refusal, MsgArg::fromString(name.c_str()));
        result.setErrorMessage(refusal);
        found = false;
        return true;
    }
    if (variable.value) {
        walk.atValue(*variable.value);
        return true;
    }
    // A built-in without parameters that changes nothing: its value.
    const Symbol* symbol = FuncSymbolTable::builtins().find(name.c_str());
    if (!symbol || !symbol->isFunction())
        return false;
    const auto& function = static_cast<const FuncSymbol&>(*symbol);
    const std::int32_t fold = function.row().foldClass;
    if (function.arity() != 0 || (fold != foldReadsState && fold != foldConstant))
        return false;
    T& value = walk.readRecord();
    function.row().function(value, {});
    walk.atValue(value);
    return true;
}

} // namespace

std::int32_t FrameNameLookup::currentLine(const CallFrame& frame) {
    // The statement starts behind the end marker of the one before it, where a halted frame
    // stands; the compile stub counts as the first line.
    const ByteCode* code = frame.method().code();
    if (!code || frame.pc() < code->cells() || frame.pc() > code->cellsEnd())
        return 1;
    return std::max(code->lineOfCell(frame.pc() - code->cells()), 1);
}

bool FrameNameLookup::resolveName(CallFrame& frame, const std::string& text, std::int32_t line,
                                  bool allowObject, Mode mode, TransientObject& result) {
    result.releaseIfOwned();
    result.setVoid();
    std::optional<NamedPath> path = splitNamePath(text);
    if (!path || !frame.attached())
        return false;
    FrameNameWalk walk(frame, line);
    std::size_t at = 0;
    bool followed = false;
    if (path->absolute) {
        walk.atObject(NwObjFolder::rootFolder());
    } else {
        walk.atObject(frame.location());
        bool found = true;
        std::size_t consumed = 0;
        if (frameFirstName(frame, *path, walk, line, result, consumed, found)) {
            if (!found)
                return false;
            at = consumed;
            if (!path->steps[0].indexes.empty() && mode != Mode::names) {
                if (!walk.index(path->steps[0].indexes))
                    return false;
                followed = true;
            }
        }
    }
    for (; at < path->steps.size(); ++at) {
        const NamedStep& step = path->steps[at];
        if (sameName("rootfolder", step.name) && walk.object() &&
            frame.kind() == CallFrame::kindMethod) {
            if (!walk.atObject(PathVar::libraryRootFolder(&frame.method().owner())))
                return false;
        } else if (!sameName("current", step.name) && !walk.step(step.name)) {
            return false;
        }
        // The names alone pass over the indexes.
        if (!step.indexes.empty() && mode != Mode::names) {
            if (!walk.index(step.indexes))
                return false;
            followed = true;
        }
    }
    if (mode == Mode::followed && !followed)
        return false;
    if (const T* value = walk.value()) {
        result.assign(*value);
        return true;
    }
    TolvaneObject* object = walk.object();
    if (!object || !allowObject || !object->isKindOf(NwObj::Class()))
        return false;
    result.setObject(static_cast<NwObj*>(object));
    return true;
}
