// A reference to another object as a model stores it: the exit control of a station, the target
// of a sensor, a list cell of type object. It is void, a path of interned names resolved each
// time against a context, a counted link to one object that survives renaming and moving, or,
// between reading a file and relocating it, the number under which the file saved the object.
// A link may also lead to a list that a method handed over (a chart's data table): the list is
// then the target, but no model object.
//
// Path values live inside their owners or, alone, in blocks of the core's 16-byte pool. All
// of them belong to the user-interface thread.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

class List;
class MethodCore;
class NwObj;
class ObjFileReader;
class ObjFileWriter;
class ObjLink;
class TolvaneObject;
class TransientObject;
class ZYQ_TableString;
class ZYQ_TableStringEntry;

class KORVANT_CORE_API PathVar {
public:
    enum Kind : std::int32_t {
        kindVoid = 0,
        kindPath = 1,
        kindLink = 2,
        kindNumber = 3, // an object number waiting for relocation
    };

    // What getPath answers for a link whose object is gone.
    static constexpr const char* lostLinkText = "(?)";

    PathVar() = default;
    // The same kind: a path record is duplicated, a link gets one more user. A copy of a value
    // waiting for relocation waits as well, so that it becomes the same link.
    PathVar(const PathVar& other);
    PathVar& operator=(const PathVar& other);
    // Releases the content and leaves the list of values waiting for relocation.
    ~PathVar();

    // A void value in a block of the 16-byte pool.
    static PathVar* create();
    static PathVar* createCopy(const PathVar& other);
    // A path typed into a dialog's field, blanks and tabs around it dropped, in a new block;
    // null for a text that holds nothing else.
    static PathVar* createTyped(const std::string& text);
    // As the destructor, then the block goes back to the pool; null is ignored.
    static void destroy(PathVar* value);

    // Releases the content, then as the copy; null gives void.
    void copyFrom(const PathVar* other);
    // Releases the content, then: an empty text or null stays void, a text beginning with "*"
    // is an object reference resolved now from the root folder, any other a path.
    void assignText(const char* text);
    // Releases the content, then a link to the object, or void for null.
    void assignObject(NwObj* object);
    // Releases the content, then a link to the list, or void for null.
    void assignList(List* list);
    // Releases the content, then from a method-language value: a string as assignText, an
    // object becomes a link, a path value the link to the object it names without context;
    // any other value leaves it void.
    void assignValue(const TransientObject& value);
    // A new value made as assignValue makes it.
    static PathVar fromValue(const TransientObject& value);
    // Releases the content; the value becomes void.
    void clear();

    // Two links are equal when they lead to one object (two lost links too); two paths when
    // their names, index numbers, separators and absolute flags are equal; void values, and
    // values waiting for relocation, equal their kind.
    bool operator==(const PathVar& other) const;

    Kind kind() const { return kind_; }
    bool isVoid() const { return kind_ == kindVoid; }
    // A path: its text (".A.B", "Station:3"); a link: "*" and the object's path, or "(?)" once
    // the object is gone; none for the other kinds.
    std::optional<std::string> getPath() const;
    // The text of getPath cut to size - 1 bytes and terminated; empty when there is none.
    void copyPathText(char* buffer, std::size_t size) const;
    // A path of more than one entry whose last entry is a name gives that name to the handle
    // and loses it.
    bool popLastName(ZYQ_TableString& name);
    // The linked object of a link, null for other kinds, lost links and links to lists.
    NwObj* linkedObject() const {
        return kind_ == kindLink && !linksList_ ? linkedModelObject() : nullptr;
    }
    // The linked list of a link to a list, else null.
    List* linkedList() const;
    // Separators ("." and ":") of a path, and whether it began with ".".
    std::int32_t separatorCount() const;
    bool isAbsolute() const;
    // The path record with its slots, or a lone value's size, for memory reports.
    std::size_t contentSize() const;

    // The object named, or null. An absolute path, or any path without context, starts at the
    // root folder; "~" is the start's location, "root" the outermost object below the first
    // folder above the start, "rootfolder" the library root folder above the start's class,
    // and "." the start itself.
    NwObj* resolveObject(NwObj* context) const;
    // As resolveObject, and the first name "self" names the self object (the start without one)
    // unless a child has that name; a link to a list gives the list.
    TolvaneObject* resolveTarget(NwObj* context, TolvaneObject* self) const;
    // The executable core of the method object named as resolveTarget names it; null when the
    // object named is no method.
    MethodCore* resolveMethod(NwObj* context, TolvaneObject* self) const;
    // Whether the object named passes the test, where the last name may also read an attribute
    // whose value is an object that is no model object (a production element or the view of
    // one of its places); such an object lives only during the test.
    bool heldTargetSatisfies(NwObj* context, bool (*test)(const TolvaneObject&)) const;
    // An absolute path that resolves becomes a link to its object.
    void bindAbsolutePath();
    // A link to an object of which a copy was registered with the reader (see
    // ObjFileReader::registerCopy) becomes a link to the copy; anything else stays.
    void relocate();
    // Makes the value refer to the object: a link is relinked, an absolute path becomes the
    // object's path, a relative path of one name the object's name; longer relative paths stay.
    void retarget(NwObj* object);

    // The object of a path text, resolved from the root folder; one leading "*" is skipped.
    static NwObj* findObjectByPath(const char* text);

    // " Void" for null; a path as a quoted string; a link as the linked object's number; the
    // other kinds, a lost link and a link to a list (which no object saves) as the number of no
    // object.
    static void writeTo(const PathVar* value, ObjFileWriter& writer);
    // A quoted path (empty: void) or an object number (0: void), registered for relocation;
    // an "&" behind registers the value (again).
    void readFrom(ObjFileReader& reader);
    // As readFrom into a new pooled value, but a quoted text beginning with "*" is an object
    // reference, "Void" gives no value at all, and the number 0 gives a void value and sets
    // `missingReference`.
    static PathVar* readNew(ObjFileReader& reader, bool* missingReference = nullptr);
    // As readNew, into this value, which is the one registered for relocation; "Void" leaves it
    // void. For values that live inside their owners.
    void readReference(ObjFileReader& reader, bool* missingReference = nullptr);
    // Replaces the value the slot owns with one read as readNew reads it; "Void" leaves an
    // empty value, never null.
    static void readInto(ObjFileReader& reader, PathVar*& slot);
    // Turns the values registered while a file was read into links, the last registered first:
    // numbers through the reader's table of saved objects, "&" paths resolved from the root
    // folder; what names no object becomes void. Empties the list.
    static void relocatePending();
    static std::size_t pendingCount();

    // When the value is not null: a new copy in the slot unless the slot already holds an equal
    // value; when it is null: an empty slot. The slot's previous value is the caller's. Answers
    // whether the slot changed.
    static bool assignIfDifferent(const PathVar* value, PathVar*& slot);

    // Steps of the walk that the method editor's completion takes as well.
    // The first folder marked as a library root above the start's class, through folders only.
    static NwObj* libraryRootFolder(NwObj* start);
    // The outermost object below the first folder above the start.
    static NwObj* outermostBelowFolder(NwObj* start);
    // The model object that the member of that name holds, when it is no method; null else.
    static NwObj* readMemberObject(TolvaneObject* object, const ZYQ_TableStringEntry* name);

    // The names of a path, owned by exactly one value.
    struct PathRecord;

private:
    enum class Resolve { object, target, method };

    void parsePath(const char* text);
    void parseObjectReference(const char* text);
    void setObjectLink(NwObj* object);
    NwObj* linkedModelObject() const;
    // Consumes a "Void" ahead and answers whether there was one.
    static bool readVoid(ObjFileReader& reader);
    // readReference behind the "Void" test, into a void value.
    void readReferenceText(ObjFileReader& reader, bool* missingReference);
    void registerPending();
    void unregisterPending();
    // With `lastValue`, the last name may read an attribute holding any object, kept there.
    TolvaneObject* walk(NwObj* context, TolvaneObject* self, Resolve mode,
                        TransientObject* lastValue = nullptr) const;

    Kind kind_ = kindVoid;
    // Listed among the values waiting for relocation.
    bool pending_ = false;
    // A link that leads to a list, not to a model object.
    bool linksList_ = false;
    union {
        PathRecord* path_ = nullptr;
        ObjLink* link_;
        std::uint64_t number_;
    };
};

static_assert(sizeof(PathVar) == 16, "path values fill the 16-byte blocks of the pool");
