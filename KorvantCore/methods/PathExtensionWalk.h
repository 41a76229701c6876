// The walk behind the method editor's completion list: the path written left of the caret is
// followed from the method's place, name by name, to the object (or the member description)
// whose names may continue it, and the list is filled with those names that start with the
// partly typed one. A path that leads nowhere gives no list; nothing is reported.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <memory>
#include <string>
#include <string_view>

class MemberList;
class MethodCore;
class NwObj;
class PathExtensionList;
class TolvaneObject;
class TypeSpecTable;
struct TypeSpec;

class KORVANT_CORE_API PathExtensionWalk {
public:
    // Names that an object offers after its name and a dot beside its members, contents and
    // user-defined attributes (the items of a PLC emulator coupling); none until one is
    // registered at start-up.
    using ObjectNames = void (*)(NwObj& object, PathExtensionList& list);
    static void setObjectNames(ObjectNames names);

    // The method being edited, the parameters and locals its text declares and the syntax
    // the text is written in.
    PathExtensionWalk(MethodCore& core, const TypeSpecTable& parameters,
                      const TypeSpecTable& locals, bool oldSyntax, bool shownIn3DOnly);
    ~PathExtensionWalk();
    PathExtensionWalk(const PathExtensionWalk&) = delete;
    PathExtensionWalk& operator=(const PathExtensionWalk&) = delete;

    // Fills the list for the path before the last "." (UTF-8, without that dot; "." alone for
    // the root folder) and the name typed after it (without its reference mark); the list, or
    // null when nothing continues the path.
    PathExtensionList* build(std::string_view path, std::string_view prefix,
                             PathExtensionList& list);

private:
    enum class Step {
        next,    // the walk goes on from the object reached
        lookUp,  // no word of the language: the name is looked up in the object reached
        done,    // the list is for what was reached
        nothing, // no list
    };

    // The first name, when it is one of the language's words for a place, "self", "?", "@" or
    // one of the method's variables.
    Step firstName(const std::string& name, bool last, bool pathEndsWithLocation);
    // A child of that name (":n" selecting a unit of a class of moving units), else the object
    // an attribute of that name holds.
    Step childOrAttribute(const std::string& name, bool byReference);
    // What a parameter or local variable of the method offers: only its members.
    Step variable(const TypeSpec& declaration, bool last);
    // Only these members, nothing else.
    Step onlyMembers(std::unique_ptr<MemberList> members);
    void fill(PathExtensionList& list) const;
    void addContents(PathExtensionList& list) const;
    void addUserAttributes(PathExtensionList& list) const;
    void addGlobals(PathExtensionList& list) const;

    MethodCore& core_;
    const TypeSpecTable& parameters_;
    const TypeSpecTable& locals_;
    bool oldSyntax_;
    bool shownIn3DOnly_;
    TolvaneObject* current_ = nullptr;
    std::unique_ptr<MemberList> members_;
    bool contents_ = true;
    bool userAttributes_ = true;
    bool globals_ = true;
};
