// The controls of an object: 22 path values, one per kind of happening (created, deleted,
// selected, opened, renamed, ...), each naming the method that the system calls when it
// happens. An entry is either set on this object (its bit in the own mask, and the path value
// belongs to this list) or inherited from the origin's list (shared, never freed here). While
// every entry is inherited the list shares its origin's array; the first local change copies it.
//
// Calling a control finds its method relative to a frame or folder and queues a call on the
// interpreter; nothing runs at once.
#pragma once

#include "KorvantBase/FastNewDelete.h"
#include "KorvantCore/KorvantCoreExport.h"

#include <cstdint>
#include <utility>

class CDragDropData;
class ControlFields;
class MethodCore;
class NwObj;
class ObjFileReader;
class ObjFileWriter;
class PathVar;
class TolvaneObject;
class TransientObject;

class KORVANT_CORE_API IntActList : public BaseDLL::FastNewDelete {
public:
    static constexpr int controlCount = 22;

    enum Control : int {
        constructorControl = 0,
        destructorControl = 1,
        selectControl = 2,
        openControl = 3,
        connectControl = 4,
        plausibilityControl = 5,
        renameControl = 6,
        failureControl = 7,
        pauseControl = 8,
        closeControl = 9,
        initControl = 10,
        dragDropControl = 11,
        availableControl = 12,
        notAvailableControl = 13,
        relabelControl = 14,
        changePathControl = 15,
        moveInFrameControl = 16,
        moveToFolderControl = 17,
        permitDeleteControl = 18,
        unplannedControl = 19,
        startStopControl = 20,
        resetControl = 21,
    };

    static constexpr std::uint32_t allOwn = 0xFFFFFFFF;
    static constexpr std::uint32_t missingMethodMessage = 8583;
    // Files from this version on number the lines of the "interactions" block from 0.
    static constexpr int indexedBlockVersion = 8005000;

    // The text id of the control's name in messages, and its bit in the in-use set.
    static std::uint32_t controlNameMessage(int index);
    static std::uint32_t inUseBit(int index);

    // A new list: an own, empty array; every control own, or every control inherited.
    IntActList(TolvaneObject* owner, std::uint32_t ownMask);
    // The list of an object made from a template with the template's list: a new class (mode 2)
    // owns copies of every entry, a copy (modes 3 and 4) copies the entries the template owns,
    // a derived object (modes 0 and 1) shares the template's array.
    IntActList(TolvaneObject* owner, const IntActList& prototype, int mode);
    IntActList(const IntActList&) = delete;
    IntActList& operator=(const IntActList&) = delete;
    // Frees the own entries and an own array.
    ~IntActList();

    TolvaneObject* owner() const { return owner_; }
    PathVar* entry(int index) const { return entries_[index]; }
    std::uint32_t ownMask() const { return ownMask_; }
    bool ownsArray() const { return ownsArray_; }
    bool isOwn(int index) const { return (ownMask_ >> index & 1) != 0; }

    // Copy on write: the array becomes the list's own.
    void makeOwnArray();
    // The list of an object that loses its origin: every entry becomes own, an inherited one a
    // copy of the origin's.
    void makeEveryEntryOwn();
    // Takes the inherited entries from the origin's list. False when the list has nothing of its
    // own and there is no origin list: the owner then drops it.
    bool inheritFrom(const IntActList* origin);
    // The control list of the owner's origin, or null.
    const IntActList* originEntries() const;

    // Sets control `index` on this object to the path text (empty: no control).
    void setControl(int index, const char* pathText);
    // Makes control `index` inherited again.
    void inheritControl(int index);
    // The method language's read and write of control `index`. A write makes the control own
    // and stores the value into it (a text is parsed, a method linked, void clears); it answers
    // whether the value could be stored. A read makes the value the object the control names
    // from the owner's frame or folder; without control the value stays as the caller prepared
    // it. Both tell whether the control is set on this object.
    bool accessControl(bool write, int index, TransientObject& value, bool& setLocally);

    // The own entries that link an object of which a copy was registered with the reader now
    // link the copy: a copied object's controls lead to the copied methods.
    void relocate();

    // The controls dialog. Its type follows the owner's class: which of its fields apply.
    static int dialogTypeFor(const TolvaneObject& owner);
    // Runs the dialog modally over the owner's window.
    void openDialog();
    // Every field the dialog has gets its entry's path text and whether it is the object's own
    // (always for an owner without origin).
    void fillDialog(ControlFields& dialog);
    // Each field takes its entry back: an own text (an empty one removes the control), or the
    // origin's entry again. A list left with nothing of its own shares its origin's entries, or
    // is dropped by an owner without origin: the list may be gone afterwards.
    void applyDialog(ControlFields& dialog);

    // The 128-bit set of the controls in use: not void and, for links, still naming an object.
    void controlsInUse(std::uint64_t (&state)[2]) const;
    // The list, an own array, and the own entries' path records or values.
    std::uint64_t memUsage() const;

    // The "interactions" block. The owner has read the keyword; readFrom reads the rest.
    void writeTo(ObjFileWriter& writer) const;
    void readFrom(ObjFileReader& reader, int fileVersion);

    // The method of an entry, resolved relative to the nearest frame or folder that holds the
    // object (the object included), or relative to a given context; null after reporting.
    MethodCore* findControlMethod(const PathVar& entry, NwObj* object);
    MethodCore* findControlMethodIn(const PathVar& entry, TolvaneObject* object, NwObj* context);
    // The failure of both finders: message 8583.
    void reportInvalidControl(const PathVar& entry, NwObj* context);
    // Whether the last failed lookup was handled otherwise (a dialog opened instead).
    static bool controlHandled();
    // The method control `index` names from the object's nearest frame or folder; null when
    // the control is unset or names none. Nothing is reported: a question, not a call.
    MethodCore* resolvedControlMethod(int index, NwObj* object) const;

    // The calling operations, one per kind of control. Each answers false when the control is
    // not set and, when its method is missing, whether the lookup was handled otherwise.
    bool callConstructorControl(NwObj* context, NwObj* object, bool in3D);
    bool callDestructorControl(NwObj* context, NwObj* object);
    bool callSelectControl(NwObj* object);
    bool callOpenControl(NwObj* context, NwObj* object, bool from3D);
    // For `object`, triggered by `other`: the two connected objects and whether they are now
    // connected.
    bool callConnectControl(NwObj* object, NwObj* other, NwObj* first, NwObj* second,
                            bool connected);
    // No pair: no arguments. A pair goes to a method of exactly two parameters; a pair whose
    // first value is 0 or more calls no other method; one with a negative first value passes
    // nothing.
    bool callPlausibilityControl(NwObj* context, TolvaneObject* object,
                                 const std::pair<int, int>* cell);
    bool callRenameControl(NwObj* context, NwObj* object, const char* oldName, const char* newName,
                           bool flag);
    bool callFailureControl(NwObj* object, bool begin, const char* failureName);
    bool callFailureControlWithName(NwObj* object, bool begin, const char* failureName);
    // The Pause Control.
    bool callControl(NwObj* object, double duration);
    bool callCloseControl(NwObj* object);
    bool callCloseControlWithValue(NwObj* context, TolvaneObject* object, int value);
    bool callInitControl(NwObj* object);
    // The drop as one value by the method's first parameter: a string parameter the dropped
    // text, an array parameter (or a drop of several objects) the objects' paths, any other the
    // dropped object. A drop that carries nothing calls nothing and answers true.
    bool callDragDropControl(NwObj* object, const CDragDropData& drop);
    bool callAvailableControl(NwObj* object);
    bool callNotAvailableControl(NwObj* object);
    bool callRelabelControl(NwObj* object, const char* oldLabel, const char* newLabel, bool flag);
    bool callChangePathControl(NwObj* first, NwObj* second, const char* oldPath,
                               const char* newPath, bool flag);
    bool callMoveInFrameControl(NwObj* object, int oldX, int oldY, int newX, int newY);
    bool callMoveToFolderControl(NwObj* first, NwObj* second, const char* oldPath,
                                 const char* newPath);
    bool callPermitDeleteControl(NwObj* object);
    bool callUnplannedControl(NwObj* object, double duration);
    bool callStartStopControl(NwObj* object);
    bool callResetControl(NwObj* object);

private:
    struct Call;

    bool call(const Call& call);
    void freeOwnEntry(int index);
    // An object with an origin, or a list whose origin list is found.
    bool ownerHasOrigin() const;

    PathVar** entries_;
    std::uint32_t ownMask_;
    bool ownsArray_;
    TolvaneObject* owner_;
};
