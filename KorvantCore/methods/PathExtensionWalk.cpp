/*
 * Resolves a typed path, component by component, to the place it leads to and fills a completion
 * list with what may follow there. The walk leaves its result in shared state: current_ is the
 * object reached, members_ a table that replaces that object's own, and three flags say which
 * further sources apply. Each step answers whether to go on, stop with a result, or give up. Only
 * after the walk succeeds does build start the list and let fill add the sources, which drop names
 * that do not fit the typed prefix.
 */
#include "KorvantCore/methods/PathExtensionWalk.h"

#include "KorvantCore/attributes/FreeAttr.h"
#include "KorvantCore/lists/ListVar.h"
#include "KorvantCore/methods/FuncSymbolTable.h"
#include "KorvantCore/methods/Method.h"
#include "KorvantCore/methods/MethodCore.h"
#include "KorvantCore/methods/PathExtensionList.h"
#include "KorvantCore/objects/NwIcon.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRow.h"
#include "KorvantCore/registry/ZYQ_TableString.h"
#include "KorvantCore/script/ArrayMemberTable.h"
#include "KorvantCore/script/FuncSymbol.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/script/TypeSpecTable.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"

#include <charconv>
#include <vector>

namespace {

// The old syntax marks a reference with "ref(...)", the default syntax with a leading "&".
constexpr std::string_view oldReferenceOpen = "ref(";
constexpr char oldReferenceClose = ')';
constexpr char referenceMark = '&';
constexpr std::string_view locationName = "~";

// Drops control characters as well as blanks. The cast keeps the bytes of UTF-8 letters, which
// would be negative, and so dropped, where char is signed.
std::string withoutBlanks(std::string_view text) {
    std::string kept;
    kept.reserve(text.size());
    for (char c : text)
        if (static_cast<unsigned char>(c) > ' ')
            kept.push_back(c);
    return kept;
}

bool startsWithNoCase(std::string_view text, std::string_view start) {
    // A string view need not end in a null character, so both are copied before the comparison.
    return compareNamePrefixNoCase(std::string(text).c_str(), std::string(start).c_str()) == 0;
}

bool isNamed(const std::string& name, const char* word) {
    return compareNamesNoCase(name.c_str(), word) == 0;
}

// An empty path gives no component, so the walk stays at its starting place. Otherwise there is
// one more component than dots: "a.b" gives "a" and "b", and "a." gives "a" and an empty name.
std::vector<std::string> componentsOf(const std::string& path) {
    std::vector<std::string> components;
    if (path.empty())
        return components;
    std::size_t from = 0;
    for (std::size_t dot = path.find('.'); dot != std::string::npos; dot = path.find('.', from)) {
        components.push_back(path.substr(from, dot - from));
        from = dot + 1;
    }
    components.push_back(path.substr(from));
    return components;
}

// The members every model object has.
std::unique_ptr<MemberList> commonMembers() {
    return NwObj::members.collectVisibleMembers(TolvaneObject::members.collectVisibleMembers());
}

// The language of a built-in's name offered in a model of the model's language.
bool offeredInModelLanguage(std::int32_t language) {
    // A model language other than German counts as English.
    const std::int32_t wanted = modelLanguage == memberGerman ? memberGerman : memberEnglish;
    return language == memberBothLanguages || language == wanted;
}

PathExtensionWalk::ObjectNames objectNames = nullptr;

} // namespace

// One hook serves all walks; a later call replaces it, and while it is null fill leaves this
// source out.
void PathExtensionWalk::setObjectNames(ObjectNames names) {
    objectNames = names;
}

PathExtensionWalk::PathExtensionWalk(MethodCore& core, const TypeSpecTable& parameters,
                                     const TypeSpecTable& locals, bool oldSyntax,
                                     bool shownIn3DOnly)
    : core_(core), parameters_(parameters), locals_(locals), oldSyntax_(oldSyntax),
      shownIn3DOnly_(shownIn3DOnly) {}

PathExtensionWalk::~PathExtensionWalk() = default;

// Returns null both when the path leads nowhere and when no name fits. In the first case the list
// keeps its former entries, because start is called only after the walk; in the second it is
// empty.
PathExtensionList* PathExtensionWalk::build(std::string_view pathText, std::string_view typed,
                                            PathExtensionList& list) {
    std::string path = withoutBlanks(pathText);
    const std::string prefix = withoutBlanks(typed);
    const bool oldSyntax = oldSyntax_;

    NwObj& owner = core_.owner();
    const bool absolute = !path.empty() && path.front() == '.';
    if (absolute)
        path.erase(0, 1);
    // A leading dot starts at the root folder, other paths at the place of the method's owner. All
    // walk state is set anew here, so nothing of an earlier build carries over.
    current_ = absolute ? NwObjFolder::rootFolder() : owner.getLocation();
    members_.reset();
    contents_ = userAttributes_ = true;
    globals_ = !absolute;

    const std::vector<std::string> components = componentsOf(path);
    // Counted across components because the dots split the reference: "ref(a.b)" arrives as
    // "ref(a" and "b)". The first raises the level to 1, the second brings it back to 0, and only
    // b, the name that closes it, is taken by reference. A closing bracket without an open level
    // ends the walk; a level still open at the end is accepted.
    int referenceLevels = 0;
    for (std::size_t index = 0; index < components.size() && current_; ++index) {
        std::string name = components[index];
        bool byReference = false;
        if (oldSyntax) {
            if (startsWithNoCase(name, oldReferenceOpen)) {
                ++referenceLevels;
                name.erase(0, oldReferenceOpen.size());
            }
            if (!name.empty() && name.back() == oldReferenceClose) {
                if (referenceLevels == 0)
                    return nullptr;
                --referenceLevels;
                name.pop_back();
                byReference = true;
            }
        } else if (!name.empty() && name.front() == referenceMark) {
            name.erase(0, 1);
            byReference = true;
        }
        const bool last = index + 1 == components.size();
        Step step = Step::lookUp;
        if (index == 0 && !absolute)
            step = firstName(name, last, components.size() == 2 && components[1] == locationName);
        if (step == Step::lookUp)
            step = childOrAttribute(name, byReference);
        if (step == Step::nothing)
            return nullptr;
        // Built-ins, keywords and the method's variables can only begin a path, so they are out
        // once a component has been walked.
        globals_ = false;
        if (step == Step::done)
            break;
    }
    // A starting place or a step may yield no object, which also ends the loop above; without a
    // member table there is then nothing to list.
    if (!current_ && !members_)
        return nullptr;
    list.start(prefix);
    fill(list);
    return list.empty() ? nullptr : &list;
}

// Gives the reserved words their meaning before the declarations are searched, so a variable with
// such a name does not hide them. Names it does not settle go back as lookUp, and build then tries
// childOrAttribute from the starting place.
PathExtensionWalk::Step PathExtensionWalk::firstName(const std::string& name, bool last,
                                                     bool pathEndsWithLocation) {
    NwObj& owner = core_.owner();
    if (isNamed(name, "result"))
        return Step::nothing;
    if (isNamed(name, "basis")) {
        current_ = NwObjFolder::rootFolder();
        return Step::next;
    }
    if (isNamed(name, "current")) {
        current_ = owner.getLocation();
        return Step::next;
    }
    if (isNamed(name, "root")) {
        current_ = PathVar::outermostBelowFolder(&owner);
        return Step::next;
    }
    if (isNamed(name, "rootfolder")) {
        current_ = PathVar::libraryRootFolder(&owner);
        return current_ ? Step::next : Step::nothing;
    }
    if (isNamed(name, "self")) {
        // In a method held by an attribute, "self" is the attribute and not the object that
        // carries it; otherwise the walk goes on from the owner.
        if (!core_.heldByAttribute()) {
            current_ = &owner;
            return Step::next;
        }
        if (pathEndsWithLocation) {
            // What "~" of the attribute leads to: the object holding it.
            current_ = &owner;
            // Ends the walk because the "~" that follows is already accounted for; with next, it
            // would be looked up below the owner.
            return Step::done;
        }
        return onlyMembers(FreeAttr::members.collectVisibleMembers());
    }
    // The object behind these names is not determined here, so only the members common to all
    // objects are offered, and a longer path cannot be followed.
    if (name == "?" || name == "@")
        return last ? onlyMembers(commonMembers()) : Step::nothing;
    // Parameters are searched first, so a parameter wins over a local of the same name.
    const TypeSpec* declaration = parameters_.find(name.c_str());
    if (!declaration)
        declaration = locals_.find(name.c_str());
    if (declaration && declaration->kind != TransientObject::kindAny)
        return variable(*declaration, last);
    // Looked up as a child or attribute of the method's place.
    return Step::lookUp;
}

PathExtensionWalk::Step PathExtensionWalk::variable(const TypeSpec& declaration, bool last) {
    // Only the declared type of a variable is known here, not its value, so a path that goes on
    // past it cannot be resolved.
    if (!last)
        return Step::nothing;
    switch (declaration.kind) {
    case TransientObject::kindArray:
        return onlyMembers(ArrayMemberTable::offeredFor(
            declaration.payload.sizes[0], declaration.payload.sizes[1], declaration.elementKind));
    case TransientObject::kindListVar:
        return declaration.payload.listTemplate
                   ? onlyMembers(declaration.payload.listTemplate->memberTable())
                   : Step::nothing;
    case TransientObject::kindObject:
        return onlyMembers(commonMembers());
    default:
        return Step::nothing;
    }
}

// Limits the list to one member table. current_ still points to the place reached before, so fill
// must test members_ first, and the cleared flags keep that place's contents and attributes out.
PathExtensionWalk::Step PathExtensionWalk::onlyMembers(std::unique_ptr<MemberList> members) {
    members_ = std::move(members);
    contents_ = userAttributes_ = globals_ = false;
    return Step::done;
}

// Moves current_ one component on, and leaves it unchanged on failure. A number after a colon
// picks an instance: "Part:3" finds the child "Part", which must be a MatToken, and asks it for
// instance 3.
PathExtensionWalk::Step PathExtensionWalk::childOrAttribute(const std::string& component,
                                                            bool byReference) {
    std::string_view name = component;
    std::int32_t unitNumber = 0;
    const std::size_t colon = name.find(':');
    if (colon != std::string_view::npos) {
        const char* digits = component.data() + colon + 1;
        const char* end = component.data() + component.size();
        auto [stop, error] = std::from_chars(digits, end, unitNumber);
        // Refuses a missing number, one too large for 32 bits and one with text behind it, such as
        // "3x".
        if (error != std::errc() || stop != end || digits == end)
            return Step::nothing;
        name = name.substr(0, colon);
    }
    // Held while looking: a folder rebuilding its index of names may free an entry no one holds.
    const ZYQ_TableString interned(std::string(name).c_str());
    NwObj* reached = current_->findChild(interned.getEntry());
    if (colon != std::string_view::npos) {
        if (!reached || !reached->isKindOf(MatToken::Class()))
            return Step::nothing;
        reached = static_cast<MatToken*>(reached)->findInstance(unitNumber);
    } else if (!reached) {
        // Asked only when no child has the name, so a child hides a member of the same name. With
        // a unit number this fallback is not tried.
        reached = PathVar::readMemberObject(current_, interned.getEntry());
    }
    if (!reached)
        return Step::nothing;
    // A method object is called, not entered, unless the path takes it by reference.
    if (reached->isKindOf(Method::Class()) && !byReference)
        return Step::nothing;
    current_ = reached;
    return Step::next;
}

void PathExtensionWalk::fill(PathExtensionList& list) const {
    if (members_) {
        list.addMembers(*members_, shownIn3DOnly_);
    } else if (current_) {
        list.addMembers(*current_->memberTable(), shownIn3DOnly_);
    }
    if (contents_)
        addContents(list);
    if (userAttributes_)
        addUserAttributes(list);
    if (objectNames && !members_ && current_ && current_->isKindOf(NwObj::Class()))
        objectNames(*static_cast<NwObj*>(current_), list);
    if (globals_)
        addGlobals(list);
    // Sorting must come last: finish drops repeats by comparing neighbours, which works only when
    // the entries of all sources are in name order.
    list.finish();
}

void PathExtensionWalk::addContents(PathExtensionList& list) const {
    if (!current_ || !current_->isKindOf(NwObj::Class()))
        return;
    auto* container = static_cast<NwObj*>(current_);
    if (!container->isFrameOrFolder())
        return;
    // These entries keep their visible flag false until applyFilter sets it, unlike the member
    // rows, which are added as visible.
    container->forEachContained([&list](NwObj* object) {
        PathExtension entry;
        entry.name = object->getName();
        entry.displayText = entry.name;
        if (object->isKindOf(Method::Class())) {
            entry.kind = PathExtension::methodObject;
            entry.extra = static_cast<Method*>(object)->core().parameterCount();
        } else {
            entry.kind = PathExtension::otherObject;
        }
        list.add(std::move(entry));
        return true;
    });
}

void PathExtensionWalk::addUserAttributes(PathExtensionList& list) const {
    if (!current_ || !current_->isKindOf(NwIcon::Class()))
        return;
    for (const FreeAttr* attribute : static_cast<NwIcon*>(current_)->sortedAttributes()) {
        PathExtension entry;
        entry.name = attribute->nameText();
        entry.displayText = FreeAttr::typeName(attribute->type());
        // A method attribute without a method is listed as a plain attribute, since there is no
        // parameter count to ask for.
        if (attribute->type() == FreeAttr::typeMethod && attribute->method()) {
            entry.kind = PathExtension::userMethodAttribute;
            entry.extra = attribute->method()->parameterCount();
        } else {
            entry.kind = PathExtension::userAttribute;
        }
        list.add(std::move(entry));
    }
}

void PathExtensionWalk::addGlobals(PathExtensionList& list) const {
    for (const Symbol* symbol : FuncSymbolTable::builtins().symbols()) {
        // Only the names that fit are described.
        if (!list.fits(symbol->name()))
            continue;
        PathExtension entry;
        entry.name = symbol->name();
        entry.kind = PathExtension::builtinSymbol;
        if (symbol->isFunction()) {
            const auto* function = static_cast<const FuncSymbol*>(symbol);
            // Each function once, by its name in the model's language.
            if (!offeredInModelLanguage(function->row().language))
                continue;
            entry.kind = PathExtension::builtinFunction;
            entry.extra = function->arity() == FuncSymbol::variadic
                              ? PathExtension::anyArgumentCount
                              : function->arity();
        }
        entry.displayText = symbol->description();
        list.add(std::move(entry));
    }
    list.addKeywords();
    for (const TypeSpecTable* table : {&parameters_, &locals_})
        for (std::uint32_t index = 0; index < table->count(); ++index) {
            const TypeSpec& declaration = (*table)[index];
            if (!declaration.name)
                continue;
            list.addLocal(declaration.name, declaration.typeText(), declaration.line,
                          declaration.slot);
        }
}
