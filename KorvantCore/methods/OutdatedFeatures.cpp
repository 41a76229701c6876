/*
 * Finds uses of outdated members, built-in functions and the bare names "e" and "z" by reading the
 * compiled cells of the model's methods, not their text. A search compiles what is uncompiled,
 * empties the result list, builds the name index and passes over each method's cells; record then
 * files each use under its name, holder and line. The list is shared state of this unit, sorted by
 * the spelling shown. Look-ups and removals work on elements of that same list, so a caller passes
 * back the references it got from features(). Each occurrence holds an object link that has to be
 * given back before the occurrence is dropped.
 */
#include "KorvantCore/methods/OutdatedFeatures.h"

#include "KorvantBase/ObjLink.h"
#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/attributes/FreeAttrList.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/OutdatedObservers.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/registry/OutdatedNameIndex.h"
#include "KorvantCore/script/ByteCode.h"
#include "KorvantCore/script/FuncSymbol.h"
#include "KorvantCore/util/NameCompare.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// Sorted by text without regard to letter case, the order in which record's binary search expects
// it. The holders inside are raw links, so emptying the vector alone would not release them.
std::vector<OutdatedFeature> found;
// The texts newKeywords answers.
std::string keywordText;
// Both strings back the pointers newKeywords hands out, so the next call of newKeywords overwrites
// an earlier answer.
std::string alternativeText;

// The largest value the 16-bit line numbers of MethodPointer can hold.
constexpr std::int32_t highestLine = 65535;
// The longest help text that is split into two choices at its "/".
constexpr std::size_t splitLength = 32;

bool isCallOfBuiltin(int opcode) {
    return opcode == static_cast<int>(Opcode::CallBuiltin) ||
           opcode == static_cast<int>(Opcode::CallBuiltinFixed) ||
           opcode == static_cast<int>(Opcode::CallBuiltinVariable);
}

// Whether the object answers the name other than as an outdated member: a child of that name
// or a user-defined attribute. No registered table carries the names searched for as current.
bool answersAsCurrent(NwObj& object, const ZYQ_TableStringEntry* name) {
    if (object.findChild(name))
        return true;
    return object.isKindOf(NwIcon::Class()) &&
           static_cast<NwIcon&>(object).userAttributes().lastIndexOf(name) >= 0;
}

// The name of the attribute that holds the core; empty for the core of a `Method`.
ZYQ_TableString attributeNameOf(MethodCore& core) {
    if (core.heldByAttribute() && core.owner().isKindOf(NwIcon::Class())) {
        const FreeAttrList& attributes = static_cast<NwIcon&>(core.owner()).userAttributes();
        // The attribute is found by the identity of its core. If none matches, the result is
        // empty, just as for a `Method`.
        for (std::int32_t i = 0; i < attributes.count(); ++i)
            if (attributes.at(i).method() == &core)
                return attributes.at(i).name();
    }
    return {};
}

// The spelling shown: the row's; the letter case of "e" and "z" as written.
const char* displayName(const ZYQ_TableStringEntry* name, const OutdatedNameIndex::Item* member,
                        const FuncSymbol* function) {
    // The result points to a row's name or to a literal, never to the entry's text, so a feature
    // can keep the pointer without owning it.
    if (member)
        return member->row->name;
    if (function)
        return function->row().name;
    return compareNamesNoCase(name->getText(), "e") == 0 ? "e" : "z";
}

// Gives back the link record took for each occurrence. The holders must not be used afterwards, so
// the caller drops the occurrences next.
void releaseLinks(OutdatedFeature& feature) {
    for (MethodPointer& occurrence : feature.occurrences)
        occurrence.holder->forgetIt();
}

} // namespace

// One pass over one method's cells. A path is followed from where it starts (self, the
// location, the top folder) through its names to an object as far as the model holds them, so
// that a member name that object answers otherwise is no use of the outdated member.
class OutdatedFeatures::Scan {
public:
    // Dereferences the core's code at once, so the caller must have ruled out null. The location
    // may be null, and each use of it is tested.
    Scan(MethodCore& core, const OutdatedNameIndex& index)
        : core_(core), code_(*core.code()), index_(index),
          location_(core.owner().getFrameOrFolder()) {}

    void run() {
        for (std::size_t i = 0; i < code_.cellCount(); i = next_) {
            // Set before the step, because operand and checkAnonymous take next_ as the end of the
            // current instruction.
            next_ = code_.nextInstruction(i);
            step(i, static_cast<Opcode>(ByteCode::opcodeOf(code_.cells()[i])));
        }
    }

private:
    // In a path such as self.a.b, PushSelf makes the owner the current object, the first MemberOf
    // checks a against it and moves on to its child a, and the second checks b against that child.
    // The check has to come before follow, which replaces the object the name is asked of.
    void step(std::size_t index, Opcode opcode) {
        const ZYQ_TableStringEntry* name = operand(index, ByteCode::cellName);
        switch (opcode) {
        case Opcode::PushSelf:
            follow(&core_.owner());
            return;
        case Opcode::PushCurrent:
            follow(location_);
            return;
        case Opcode::PushLocationOwner:
            follow(location_ ? location_->getLocation() : nullptr);
            return;
        case Opcode::PushTopFolder:
            follow(NwObjFolder::rootFolder());
            return;
        case Opcode::OwnerOf:
            follow(inPath_ && object_ ? object_->getLocation() : nullptr);
            return;
        case Opcode::NameInLocation:
            checkAnonymous(index, name);
            checkMember(index, name, location_);
            follow(location_ ? location_->findChild(name) : nullptr);
            return;
        case Opcode::NameInTopFolder: {
            NwObjFolder* top = NwObjFolder::rootFolder();
            checkMember(index, name, top);
            follow(top ? top->findChild(name) : nullptr);
            return;
        }
        case Opcode::MemberOf:
            checkMember(index, name, inPath_ ? object_ : nullptr);
            follow(inPath_ && object_ ? object_->findChild(name) : nullptr);
            return;
        default:
            break;
        }
        // Any other instruction ends the path. A MemberOf right after it has no known base, so its
        // name counts as a use whenever the index lists it.
        inPath_ = false;
        object_ = nullptr;
        if (isCallOfBuiltin(static_cast<int>(opcode)))
            checkFunction(index);
    }

    // Null is a valid argument: the path goes on, but its object is unknown, and so are those
    // reached from it by further names.
    void follow(NwObj* object) {
        inPath_ = true;
        object_ = object;
    }

    // The first operand of the kind behind the instruction, or null.
    template <typename T = ZYQ_TableStringEntry>
    const T* operand(std::size_t index, ByteCode::CellKind kind) const {
        // Stops at next_, so that an operand of the following instruction is never taken for one
        // of this.
        for (std::size_t k = index + 1; k < next_; ++k)
            if (code_.cellKinds()[k] == kind)
                return ByteCode::pointerOf<const T>(code_.cells()[k]);
        return nullptr;
    }

    std::int32_t lineOf(std::size_t index) const {
        return code_.lineOfCell(static_cast<std::int64_t>(index));
    }

    void checkMember(std::size_t index, const ZYQ_TableStringEntry* name, NwObj* base) {
        const OutdatedNameIndex::Item* item = name ? index_.find(name) : nullptr;
        // Without a base nothing can speak against the use, so it is recorded on the index's word
        // alone.
        if (!item || (base && answersAsCurrent(*base, name)))
            return;
        record(core_, name, item, nullptr, lineOf(index));
    }

    // "e" and "z" on their own: neither called nor followed by a member, nor an object of that
    // name in the location.
    void checkAnonymous(std::size_t index, const ZYQ_TableStringEntry* name) {
        // Compares entries by address, not by text.
        if (name != e_.getEntry() && name != z_.getEntry())
            return;
        // The last instruction has no successor, and reading its opcode would go past the cells.
        if (next_ < code_.cellCount()) {
            int following = ByteCode::opcodeOf(code_.cells()[next_]);
            if (following == static_cast<int>(Opcode::MemberOf) ||
                following == static_cast<int>(Opcode::ArgumentListMarker))
                return;
        }
        if (location_ && location_->findChild(name))
            return;
        record(core_, name, nullptr, nullptr, lineOf(index));
    }

    void checkFunction(std::size_t index) {
        const Symbol* symbol = operand<Symbol>(index, ByteCode::cellSymbol);
        if (!symbol || !symbol->isFunction())
            return;
        const auto* function = static_cast<const FuncSymbol*>(symbol);
        if (function->row().language != builtinOutdated)
            return;
        ZYQ_TableString name(function->row().name);
        record(core_, name.getEntry(), nullptr, function, lineOf(index));
    }

    MethodCore& core_;
    const ByteCode& code_;
    const OutdatedNameIndex& index_;
    NwObj* location_;
    ZYQ_TableString e_{"e"};
    ZYQ_TableString z_{"z"};
    // The first cell after the instruction being examined.
    std::size_t next_ = 0;
    // True with a null object_ means a path whose object the model does not give; when false,
    // object_ is null too.
    bool inPath_ = false;
    NwObj* object_ = nullptr;
};

void OutdatedFeatures::search() {
    MethodCore::forEachModelMethodCore([](MethodCore& core) { core.compileIfUncompiled(); });
    // Without this, a repeated search would add its lines to those of the previous one.
    clear();
    OutdatedNameIndex index;
    index.build();
    MethodCore::forEachModelMethodCore([&index](MethodCore& core) { scan(core, index); });
    OutdatedObservers::search(index);
}

void OutdatedFeatures::scan(MethodCore& core, const OutdatedNameIndex& index) {
    // The null test must stand before the questions put to the code, and it also covers the
    // dereference in Scan's constructor.
    const ByteCode* code = core.code();
    if (!core.ownsSource() || core.isEncrypted() || core.hasSyntaxError() || !code ||
        code->isShared() || code->cellCount() < 2)
        return;
    Scan(core, index).run();
}

void OutdatedFeatures::record(MethodCore& core, const ZYQ_TableStringEntry* name,
                              const OutdatedNameIndex::Item* member, const FuncSymbol* function,
                              std::int32_t line) {
    // The first use of a name settles its text, row, replacements and function; later uses add
    // only occurrences and lines.
    auto feature = std::find_if(found.begin(), found.end(), [name](const OutdatedFeature& f) {
        return f.name.getEntry() == name;
    });
    if (feature == found.end()) {
        const char* text = displayName(name, member, function);
        feature = std::lower_bound(found.begin(), found.end(), text,
                                   [](const OutdatedFeature& f, const char* wanted) {
                                       return compareNamesNoCase(f.text, wanted) < 0;
                                   });
        // Inserting moves elements, so references into the list obtained earlier no longer hold.
        feature =
            found.insert(feature, {ZYQ_TableString(name->getText()),
                                   text,
                                   member ? member->row : nullptr,
                                   member ? member->ambiguities : std::vector<const MemberRow*>{},
                                   function,
                                   {}});
    }
    ZYQ_TableString attribute = attributeNameOf(core);
    std::vector<MethodPointer>& occurrences = feature->occurrences;
    auto occurrence =
        std::find_if(occurrences.begin(), occurrences.end(), [&](const MethodPointer& p) {
            // The attribute is part of the key: two attributes of one object that both hold
            // methods give two occurrences.
            return p.holder->getOLObject() == &core.owner() && p.attribute == attribute;
        });
    if (occurrence == occurrences.end())
        occurrence =
            occurrences.insert(occurrences.end(), {core.owner().getObjLink(), attribute, {}});
    auto stored = static_cast<std::uint16_t>(std::clamp(line, 0, highestLine));
    // Equal lines are kept, one per use: adding 3 to 3, 7 gives 3, 3, 7.
    occurrence->lines.insert(
        std::upper_bound(occurrence->lines.begin(), occurrence->lines.end(), stored), stored);
}

const std::vector<OutdatedFeature>& OutdatedFeatures::features() {
    return found;
}

const char* OutdatedFeatures::newKeywords(const OutdatedFeature& feature,
                                          const char*& alternative) {
    // Reset first, so that it stays null on each path that finds no second choice. The answer
    // itself is null for a function without a current name and for a member with neither a name in
    // the model's language nor a help text.
    alternative = nullptr;
    bool german = modelLanguage == memberGerman;
    if (feature.function) {
        const char* current = feature.function->currentName();
        return current ? keywordText.assign(current).c_str() : nullptr;
    }
    if (!feature.row) {
        bool isE = std::strcmp(feature.text, "e") == 0;
        keywordText = isE ? "exp(1)" : german ? "z_gleich(1, 0, 1)" : "z_uniform(1, 0, 1)";
        return keywordText.c_str();
    }
    const char* current = feature.row->owningTable()->nameInModelLanguage(feature.row->id);
    if (!current) {
        // The help text names the replacement; "a/b" offers two.
        const char* help = feature.row->help ? feature.row->help : "";
        keywordText = help;
        // Splits at a single slash whose position is below splitLength; the text behind it may be
        // longer. "a/b" gives "a" with the alternative "b", while "a/b/c" is returned whole.
        std::size_t slash = keywordText.find('/');
        if (slash != std::string::npos && slash < splitLength &&
            keywordText.find('/', slash + 1) == std::string::npos) {
            // The second half must be copied before resize cuts it off.
            alternativeText = keywordText.substr(slash + 1);
            keywordText.resize(slash);
            alternative = alternativeText.c_str();
        }
        return keywordText.empty() ? nullptr : keywordText.c_str();
    }
    keywordText = current;
    alternativeText.clear();
    // Names equal to the main answer are left out: with x as the answer and x, y and z as
    // replacements, the alternative reads "y | z".
    for (const MemberRow* meant : feature.replacements) {
        const char* name = meant->owningTable()->nameInModelLanguage(meant->id);
        if (!name || compareNamesNoCase(name, current) == 0)
            continue;
        if (!alternativeText.empty())
            alternativeText += " | ";
        alternativeText += name;
    }
    if (!alternativeText.empty())
        alternative = alternativeText.c_str();
    return keywordText.c_str();
}

void OutdatedFeatures::removeOccurrence(const OutdatedFeature& feature, std::size_t index) {
    for (OutdatedFeature& f : found) {
        // The element is recognised by its address, which also gives write access to it. A copy of
        // a feature matches nothing, and the call then has no effect, as with an index out of
        // range.
        if (&f != &feature || index >= f.occurrences.size())
            continue;
        f.occurrences[index].holder->forgetIt();
        // The feature stays listed even when this was its last occurrence, so the indexes of other
        // features do not shift.
        f.occurrences.erase(f.occurrences.begin() + static_cast<std::ptrdiff_t>(index));
        return;
    }
}

void OutdatedFeatures::removeUse(const OutdatedFeature& feature, std::size_t index,
                                 std::size_t use) {
    for (OutdatedFeature& f : found) {
        if (&f != &feature || index >= f.occurrences.size())
            continue;
        // Only the line goes. An occurrence without lines remains and keeps its link until
        // removeOccurrence or clear.
        std::vector<std::uint16_t>& lines = f.occurrences[index].lines;
        if (use < lines.size())
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(use));
        return;
    }
}

MethodCore* OutdatedFeatures::methodOf(const MethodPointer& occurrence) {
    auto* holder =
        occurrence.holder ? static_cast<NwObj*>(occurrence.holder->getOLObject()) : nullptr;
    // Null when the link no longer leads to an object.
    if (!holder)
        return nullptr;
    if (!*occurrence.attribute.getText())
        return holder->isKindOf(Method::Class()) ? &static_cast<Method*>(holder)->core() : nullptr;
    if (!holder->isKindOf(NwIcon::Class()))
        return nullptr;
    const FreeAttrList& attributes = static_cast<NwIcon*>(holder)->userAttributes();
    // Looked up anew by name, so an attribute that has been removed or renamed since the search
    // gives null.
    std::int32_t at = attributes.lastIndexOf(occurrence.attribute.getEntry());
    return at >= 0 ? attributes.at(at).method() : nullptr;
}

void OutdatedFeatures::clear() {
    // Must precede the clear below, which would discard the holders without giving their links
    // back. References from features() to single elements end here.
    for (OutdatedFeature& feature : found)
        releaseLinks(feature);
    found.clear();
}
