// The base of every object that a folder or a frame holds. It carries the object's place in the
// model tree (its location), its place in the inheritance tree (the origin it derives from and
// the objects derived from it), its controls, its 2D position and 3D coordinates. Objects are
// constructed from a template in one of five modes and deleted in two phases: everything a
// deletion drags along is marked first, and freed once nothing is busy.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/objects/GraphObjectRecord.h"
#include "KorvantCore/objects/TolvaneObject.h"
#include "KorvantCore/registry/KeywordTable.h"
#include "KorvantCore/util/CopyOnWrite.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class CDragDropData;
class DocumentationPrinter;
class EventCtl;
class IntActList;
class List;
class ListFormat;
class MatToken;
class MemberList;
struct DrawRecord;
struct FormatChange;
class MethodCore;
struct ObjCommand;
class ObservingMethod;
class PathVar;
class TransientObject;
class TypeFilterScope;
class Trigger;

class KORVANT_CORE_API NwObj : public TolvaneObject {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    // Given at registration; member ids are (class number << 16) + row id.
    static std::int32_t classNumber;
    static MemberTable members;
    // The row id of the observable attribute Location.
    static constexpr std::int32_t locationMemberId = 4;
    // The row ids of the observable position attributes XPos and YPos.
    static constexpr std::int32_t xPosMemberId = 33;
    static constexpr std::int32_t yPosMemberId = 34;
    // The keywords of the network-object part of every object's block.
    static KeywordTable keywords;

    // How a new object relates to its template.
    enum ConstructionMode : int {
        modeDerive = 0,      // a new instance derived from the template
        modeDeriveClass = 1, // derived, keeping the template's class status
        modeNewClass = 2,    // a new class beside the template
        modeCopy = 3,        // a copy; also an object about to be read from a file
        modeDuplicate = 4,   // a copy that also keeps the template's own flags
    };

    enum Flag : std::uint8_t {
        flagPrimitive = 1, // no objects may be created inside it
        flagSelected = 2,
        flagStripePending = 4, // the state stripe waits for its repaint
        flagDeleted = 8,
        flagShownIn3D = 16,
        flagOwn3D = 32,       // the shown-in-3D setting is the object's own
        flagOwnPosition = 64, // the position is the object's own
        flagHoldsBack = 128,  // objects, or its own deletion, wait for the end of its use
    };

    static constexpr std::uint32_t validMarker = 123456789;
    static constexpr double unsetCoordinate = -1e308;
    // The temporary mark that marking visitors set and clear.
    static constexpr std::uint8_t temporaryMarker = 2;
    static constexpr std::uint32_t alreadyDeletedMessage = 8046;
    // Positions lie below this bound on both axes.
    static constexpr std::int32_t positionLimit = 32000;
    // The 3D scale outside frames: metres per pixel.
    static constexpr double defaultScale = 0.05;

    // A rectangle in frame pixels; right and bottom are the first pixels outside.
    struct Rect {
        std::int32_t left;
        std::int32_t top;
        std::int32_t right;
        std::int32_t bottom;
        bool operator==(const Rect&) const = default;
    };
    using Pair = std::pair<std::int32_t, std::int32_t>;

    // In line, as its icon's: every part a source makes is derived here, which asks least.
    NwObj(NwObj* templateObject, int mode)
        // Shared with the template from the start: no default record taken and given back.
        : coordinates_(templateObject ? templateObject->coordinates_ : CopyOnWrite<Coordinates>()) {
        ++liveCount_;
        lastConstructionMode_ = mode;
        if (templateObject && mode == modeDerive) [[likely]] {
            origin_ = templateObject;
            takeFromTemplate(*templateObject, mode);
        } else {
            startInMode(templateObject, mode);
        }
    }
    NwObj(const NwObj&) = delete;
    NwObj& operator=(const NwObj&) = delete;
    // Leaves the origin's derivative list and the location, destroys the derived objects and
    // frees the controls.
    ~NwObj() override;

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    // The class's own rows, then the base's; lookups probe the own table first.
    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    // Marks the object deleted, runs its Destructor Control and prepares the objects derived
    // from it for the same deletion. Inline: units, the objects deleted most, have neither.
    void prepareDelete(TolvaneObject* root) override {
        flags_ |= flagDeleted;
        if (controls_ || derivatives_)
            prepareControlsAndDerivatives(root);
    }
    // Frees a marked object with everything derived from it.
    void finishDelete() override;
    // ".Models.Frame.Station": the names from below the root folder down to the object.
    std::optional<std::string> getPath() const override;
    // The same path written straight into the text: the trace names receivers this way.
    std::uint32_t appendPathTo(std::string& buffer, bool valueWanted) override;
    // The members every network object has; names it does not know go to the base.
    bool accessMember(MemberAccess& request) override;
    // Reads the pending keywords of the network-object part up to and including "Coord"; a
    // keyword of the part that it does not know is skipped when it is the first, else left
    // pending for the caller.
    int readFrom(ObjFileReader& reader) override;
    bool writeTo(ObjFileWriter& writer) override;

    // Every concrete class copies itself through its constructor from this template.
    virtual NwObj* cloneObject(int mode) = 0;
    // Enters the origin's derivative list.
    virtual void registerWithOrigin();
    // Hands this object's settings to the objects derived from it, all the way down: the
    // controls, and the shown-in-3D setting where it is not their own.
    virtual void propagateToDerivatives();
    // Copies the values of the listed members (rows of the model's language). From the source:
    // every value that differs from the source's takes it. Along the origin chain, when this
    // object was given a nearer origin or a more distant one: a value this object inherits is
    // taken, as its own, from the nearest origin below the source that set it, so that what the
    // skipped origins set stays visible; values set here stay. Classes handle their own members
    // first and take their rows out of the list.
    virtual void copyMemberValuesFrom(NwObj* source, MemberList& members, bool fromSource);
    // Whether `object` may take this object's place or go in where it stands: it may be neither
    // this object nor one that holds it. With `checkDerived` nodes also check the objects
    // derived from them. A refusal puts its message into `error`.
    virtual bool checkCanInsert(NwObj* object, bool checkDerived, TransientObject& error);
    // Whether this class may take the place of `target`, with everything derived from it; a
    // refusal puts its message into `result`.
    virtual bool checkCanReplace(NwObj& target, TransientObject& result);
    // Whether this class may take the place of `replaced`, each checked against the other; a
    // folder is not joined into one inside it, nor does a frame replace a class whose instance
    // it holds. A refusal puts its message into `result`.
    bool checkCanTakePlaceOf(NwObj& replaced, TransientObject& result);
    // This class takes the place of `old`, which the caller deletes afterwards: what derives
    // from old derives from this class from now on; a class of another kind makes each derived
    // object anew, which keeps the values set in it when `copyValues`.
    virtual void takeOverFrom(NwObj& old, bool copyValues);
    // Alive unless marked deleted; with `showMessage` a marked object says so (8046).
    virtual bool checkNotDeleted(bool showMessage);
    // The deletion command: marks, then frees unless busy. Joins a running deletion instead of
    // starting one. Nothing happens to an object already marked.
    virtual void deleteObject();
    // Deletes the moving units the object holds; a plain network object holds none.
    virtual void deleteMovables();
    // A Permit Delete Control answered false while this object was the deletion root: frames
    // and folders keep their contents; others have nothing to refuse.
    virtual void refuseDeletion() {}
    // The marks of a deletion's permit phase go, here and in the frames and folders inside.
    virtual void clearDeleteMarks() {}
    // Frees the object now, with the objects derived from it.
    virtual void destroyNow();
    virtual const char* getName() const;
    virtual bool hasOwnName() const;
    virtual bool setName(const char* name, int mode);
    // The user's rename of the object in its rename dialog; objects without a name have none.
    virtual void rename() {}
    // Whether a name is free for a user-defined attribute: not a member name, and free in every
    // object derived from this one.
    virtual bool canAddUserAttribute(const ZYQ_TableStringEntry* name);
    // How far the names behind a member reach into the member itself rather than into its
    // value: a user-defined attribute answers its own next name (a random time's "rollDice"),
    // "Failures" takes all of them (a failure and its member).
    enum class MemberPathReach : std::uint8_t { none, nextName, wholePath };
    virtual MemberPathReach memberPathReach(const ZYQ_TableStringEntry* /*member*/,
                                            const ZYQ_TableStringEntry* /*next*/) const {
        return MemberPathReach::none;
    }
    // Containers take objects in and give them up.
    virtual bool canAdopt(NwObj* object);
    virtual bool adopt(NwObj* object, bool created);
    virtual void release(NwObj* object);
    // Whether release frees only a unit on one of the container's places, so that a unit on
    // none of them need not tell it. Asked as every unit leaves or is deleted: one call.
    virtual bool freesOnlyUnitsOnPlaces() const { return false; }
    // Runs the Constructor Control in the object's frame or folder.
    virtual void runConstructorCtrl();
    // The object's random streams return to their initial state; it has none in the base.
    virtual void resetRandomStreams() {}
    // The 128-bit set of controls in use; zeros without controls.
    virtual void getControlsState(std::uint64_t (&state)[2]);
    // The object's state as its display shows it, a set of bits, and the bits it can show at
    // all; none in the base.
    virtual std::uint32_t stateBits() const { return 0; }
    virtual std::uint32_t supportedStateBits() const { return 0; }
    // Interface objects answer a small constant of their kind; other objects 0.
    virtual std::int32_t interfaceKind() const { return 0; }
    // A change of the path of `changed` (this object or one above it) from the old path to the
    // new one: every object but the changed one runs its ChangePath Control.
    virtual void pathChanged(const std::string& oldPath, const std::string& newPath, bool isRename,
                             NwObj* changed);
    // A child of this container was renamed.
    virtual void childRenamed();
    // Calls the function for the object and, in containers, for everything inside; stops when
    // it answers false.
    virtual bool visitWith(const std::function<bool(NwObj*)>& function);
    // Calls the function for each direct child of a container; stops when it answers false.
    virtual bool forEachContained(const std::function<bool(NwObj*)>& function);
    // Whether the object, which a file read names this one's child, can lie in it.
    virtual bool canBeLocation(const NwObj&) const { return true; }
    // Lists that the object holds (its carrier, lists in user-defined attributes) share parts
    // with the corresponding lists of its origin and of the objects derived from it. The list of
    // the origin that corresponds to a list of this object, or null; a shared part of the list
    // changed its pointer (every corresponding derived list hears setShared); a format change
    // for the derived lists that share the format and own their contents. The base holds no
    // list.
    virtual List* originList(List* list, const char* variableName);
    virtual void propagateShared(List* list, const void* oldPointer, void* newPointer, int part);
    virtual void propagateFormatChange(List* list, ListFormat* format, const FormatChange& change);
    // The list of the derived object that corresponds to a list this object holds other than
    // its carrier; null for none.
    virtual List* derivedList(const List& list, NwObj& derived);
    // After reading, the object numbers of origin and location become objects; after copying,
    // links to copied objects become links to their copies.
    virtual void relocate();
    // Forgets the location and tells the observers of Location. In line: every part a source
    // makes resets its links.
    virtual void resetLinks() {
        location_ = nullptr;
        notifyObservers((classNumber << 16) + locationMemberId);
    }
    // The controller of the frame that holds the object, found by asking upwards; blocks keep
    // the one their frame hands them (setEventCtl), so that their carriers, elements and units
    // find it in one call. The base keeps nothing.
    // The description of the object's settings, printed between the start and the end of a
    // print job: its path, its origin and its controls, each inherited one marked.
    virtual void printDocumentation(DocumentationPrinter& printer);
    // The description in a print job of its own: on the named printer, else, for null, on the
    // one the print dialog gives; false when no job could be started.
    bool printDescription(const char* printerName);
    virtual EventCtl* getEventCtl() const;
    virtual void setEventCtl(EventCtl*) {}
    // Whether getEventCtl answers the link that setEventCtl keeps (a block's, BlockFrame), and
    // so changes only with it; other objects search the frames above them at each call.
    virtual bool keepsEventCtl() const { return false; }
    // After a group of objects was read and relocated: phase 0 completes what older files lack,
    // phase 1 checks the inheritance structure.
    virtual void afterLoad(int phase);
    // After a new model was built (phase 2) or a model was loaded (phase 0): the object points
    // what it names at the model around it; containers pass the phase to their parts.
    static constexpr int newModelBuilt = 2;
    virtual void notifyAttributeObservers(int) {}
    // Whether an object derived from a class that was read without a position of its own takes
    // the class's position in phase 0, as the object placed by the user had it. A unit is
    // placed where it is and a connector by its ends: they keep none, and write none again.
    virtual bool takesClassPosition() const { return true; }
    // A trigger this object registered with stepped to a new value, which holds for `duration`
    // seconds; sources make units from it, the others ignore it.
    virtual void onTriggerValue(Trigger& trigger, const TransientObject& value, double duration);
    // Called on each object of a copied tree once the copy is relocated.
    virtual void repairAfterCopy();
    // The dialog's stored position and size, none while unset; classes with dialogs store them.
    virtual std::optional<Pair> dialogPosition() const;
    virtual std::optional<Pair> dialogSize() const;
    virtual void setDialogPosition(std::optional<Pair> position);
    virtual void setDialogSize(std::optional<Pair> size);
    // The dialog's position and size, followed up the origins while unset; none when no
    // origin has one.
    std::optional<Pair> inheritedDialogPosition() const;
    std::optional<Pair> inheritedDialogSize() const;
    // Opens the object's dialog, or brings the open one forward; false when it has none or it
    // cannot open. Closing keeps its place with the object.
    // Refused when checkAccess (asking only when the dialog is to show) does not allow it.
    virtual bool openDialog(bool show);
    virtual void closeDialog();
    // With `apply` the open dialog is applied first, as its OK does; then it closes. Nothing
    // while none is open.
    void closeDialogApplying(bool apply);
    bool hasOpenDialog() const;
    // Opens the window that lists the object's attributes and methods; false without windows.
    bool showAttributeDialog();
    // Fills the open dialog anew from the object: whether one is open.
    virtual bool refreshOpenDialog();
    // A new row of the list's first column: `depth` times "-" and the name, at most 254 bytes.
    virtual void appendToList(List& list, std::int32_t row, int depth);
    // The icon's rectangle in the frame; none for objects without icon.
    virtual std::optional<Rect> getIconRect(bool scaled) const;
    // The object when the point of the frame lies on it, on its placed icon's rectangle; null
    // for objects without icon.
    virtual NwObj* hitTest(std::int32_t x, std::int32_t y);
    // The unit drawn on the object under the point of the frame; none for objects that show
    // no units.
    virtual MatToken* unitAt(std::int32_t x, std::int32_t y) const;
    // Paints the object into the frame's painting; objects without icon draw nothing.
    virtual void updateDisplay(const DrawRecord& record);
    // Places the object at the 2D position; with `markOwn` the position becomes its own.
    virtual void setPosition(std::int32_t x, std::int32_t y, bool redraw, bool markOwn);
    // Moves the object by the offset; its position is its own from then on.
    virtual void moveBy(std::int32_t dx, std::int32_t dy);
    // Its frame's scale factor changed by the ratio new / old: the position moves to the frame's
    // axes origin plus its distance from it divided by the ratio, its own from then on.
    virtual void rescale(double ratio);
    // Shows the object to the user: its dialog, for a frame its window; false when none opens.
    virtual bool open();
    // Access of the user: the nearest protected folder above the object blocks while it is
    // locked; with `ask` its password is asked and access granted once it unlocks. An encrypted
    // open control keeps the object shut as well.
    bool checkAccess(bool ask);
    // 0 when no encrypted open control locks the object, 1 when one does. A method running
    // under the control's own key reaches the object unless the interpreter is stopping.
    int hasLockedOpenCtrl();
    // Whether the user may edit the object: its dialog is open already, or neither a folder
    // that stays locked nor an encrypted open control (8688) keeps it shut.
    bool mayEdit();
    // The controls dialog of the object, when the user may edit it; the object gets a control
    // list first when it has none. False when refused.
    bool editControls();
    // Opens the object while no 2D windows show: in its 3D view, when access allows; true
    // unless the access is refused.
    bool openWithout2D();
    // Whether the 3D view runs, started for the current model when the user agrees to (8693
    // when its file holds a 3D part, else 8692).
    static bool ensure3DViewer();
    // The 3D view builds the graphic it generates for the object (a display's value, a chart's
    // picture, a control's caption) again, at once while the views show no run, else with their
    // next redraw; the entire graphic also rebuilds what is built once, as a caption. Nothing
    // without a 3D object, and no more than a flag test while no object has one.
    void invalidate3DGraphic(bool entire = false) const {
        if (GraphObjectRecord::anyRecorded())
            rebuild3DGraphic(entire);
    }
    // Whether a 3D view is redrawn when asked: no event controller runs, or the debugger holds
    // the run; else the run's animation steps redraw the views anyway.
    static bool views3DRedrawnAtOnce();
    // What the user or the core asks of the object. An object toggles its selection on a
    // click, selects and deselects itself, opens on a double click, and opens or renames
    // itself while selected; other kinds do nothing.
    virtual void executeCommand(ObjCommand& command);
    // The drop mode of a move (the drop effect's number); a copy (1) may set no controls.
    static constexpr int dropModeCopy = 1;
    static constexpr int dropModeMove = 2;
    // "User defined drag&drop control": what a drop does that the object's control takes.
    static constexpr std::uint32_t dragDropControlHint = 8246;
    // Something dropped on the object at the point, in the drop mode: true when the object
    // takes it. Without `hint` the drop happens; with it the call only asks, writes what the
    // drop would do (empty for no text) and changes nothing. The object's Drag&Drop control
    // takes it; a copy and an object without controls refuse.
    virtual bool onDrop(const CDragDropData& drop, Pair point, int mode, std::string* hint);

    // Whether the name is one of the control members (ConstructorCtrl to UnplannedCtrl).
    static bool isControlMemberName(const char* name);
    // Whether a user-defined attribute of that name may be created on this object: its frame or
    // folder must have the name free, and no object derived from this one may lie where the
    // name is taken. `interactive` tells the user why not.
    bool confirmNewAttributeName(const ZYQ_TableStringEntry* name, bool interactive);
    // Whether the text may become an object's name; a refused one is explained to the user when
    // the rename is theirs (mode 1). A loaded or generated name is stored unchecked.
    static constexpr int storedName = 4;
    static bool acceptsAsName(const char* name, int mode);
    // The first derived object, in list order and depth first, whose location has a child of
    // that name; derived objects with a name of their own are passed over at the first level.
    NwObj* findDerivedUsing(const ZYQ_TableStringEntry* name) const;
    // The object that the path names relative to the context's frame or folder, when it passes
    // the filter: words separated by ";", a word with "!" rejects what it matches, one with "&"
    // must match as well, the others accept what they match; null otherwise.
    static NwObj* matchesTypeFilter(NwObj* context, const char* path, const char* filter);
    // Whether the object is of the kind one word of a type filter names: a class name (its
    // class or a base), "Method", or a pseudo-class such as ":Class" (":SensorDestination" asks
    // the scope the filter is applied in).
    static bool matchesTypeWord(const NwObj& object, std::string_view word, TypeFilterScope& scope);

    // The common way to copy an object: the copy with everything copied along, its links to
    // copied objects turned to the copies, each object of it repaired. Null when the class
    // cannot be copied.
    static NwObj* cloneAndRepair(NwObj* object, int mode);
    // A new object made from the class in the target frame or folder at (x, y): derived from it
    // in a frame, a class derived from it in a folder, named when a name is given. Null, with
    // the reason in the result, when the class or the place does not allow it; otherwise the
    // result holds the new object.
    static NwObj* createObjectIn(NwObj* objectClass, NwObj* target, std::int32_t x, std::int32_t y,
                                 TransientObject& result, const char* name);
    // Sources and worker pools create moving units in bulk: their copies are not recorded.
    static void setCreatingUnitsInBulk(bool bulk) { creatingUnitsInBulk_ = bulk; }

    // After a change of name (mode 1 a rename, 2 a change of path; others tell nothing): the
    // paths below change, the Rename Control runs, and derived objects showing this name follow.
    void notifyRenamed(const char* oldName, const char* newName, int mode);

    // The container that holds the object; the model palette for the root folder.
    NwObj* location() const { return location_; }
    void setLocation(NwObj* location) { location_ = location; }
    // The nearest frame or folder above the object; null when none.
    NwObj* getLocation() const;
    // Going up from the object while the location is no folder: the object reached when it is
    // a frame, else null.
    NwObj* topFrame();
    // The object itself when it is a frame or folder, else getLocation.
    NwObj* getFrameOrFolder();
    // Whether the object is a frame or a folder, the containers at which upward walks stop.
    bool isFrameOrFolder() const;
    // The first class along the origin chain, starting with the object itself; the last origin
    // when none of them is a class.
    NwObj* inqClass();
    // Whether the outermost folder above the object is the clipboard folder.
    bool isInClipboard() const;
    // Whether the container holds the object, at any depth of locations; the object itself is
    // not inside itself.
    bool liesIn(const NwObj& container) const;
    // Whether the object is the container or lies in it.
    bool isOrLiesIn(const NwObj& container) const {
        return this == &container || liesIn(container);
    }
    // The path from below the ancestor down to the object, without a leading dot; none when the
    // ancestor is not above the object.
    std::optional<std::string> relativePath(const NwObj* ancestor) const;

    // Observer methods: a derived object holds inherited copies of its origin's at the same
    // indexes, followed by its own.
    std::int32_t observerMethodCount() const;
    ObservingMethod* observerMethodAt(std::int32_t index) const;
    // Registers the method (taken over) and inserts it at the index, -1 appending; derived
    // objects get an inherited copy at the same index in place of an equal own one. False,
    // with the method deleted, when the attribute cannot be watched.
    bool addObserverMethod(ObservingMethod* method, std::int32_t index);
    // A new own observer method of the path (taken over) for the attribute text ("A.x" on a
    // lane of a two-lane track) unless an equal one exists; false when it cannot be watched.
    bool addObserverMethodFor(PathVar* path, const char* attributeText);
    ObservingMethod* findObserverMethod(const PathVar* path, char side,
                                        const ZYQ_TableStringEntry* attribute) const;
    // Derived objects lose theirs at the same index first.
    void removeObserverMethod(ObservingMethod* method);
    void removeObserverMethodAt(std::int32_t index);
    // After a change of origin: the inherited entries become the new origin's, in its order.
    void inheritObserverMethods(NwObj* newOrigin);
    // Registers every observer method that has no subject yet, after loading and copying;
    // mode 2 and objects in the clipboard folder register nothing.
    virtual void connectObservers(int mode);
    // The lane object of a two-lane track for 'A' or 'B'; null for other objects.
    virtual TolvaneObject* laneObject(char side);
    // An own observer method whose attribute is gone leaves the array.
    void dropObserverMethod(ObservingMethod* method);
    // An own observer method followed its attribute's new name: derived objects follow.
    void observerMethodChanged(ObservingMethod* method);
    // Before the observers page adds or changes an observer of the attribute text: the path of
    // the page's method text (an absolute path that names an object becomes a link to it; null
    // for an empty text), and the method it names, resolved from the object's frame or folder,
    // given the observer skeleton, typed with the attribute's kind, unless its parameters
    // already take what the observer passes (the user is asked before a text is overwritten).
    PathVar* createDefaultObserverMethod(const char* attributeText, const char* methodText);
    // The object and attribute that an attribute path names from the object: "self.x" from
    // the object, "current.x" and other paths from its frame or folder; "A.b.c" may name
    // attribute b and its sub-attribute c of A.
    static bool resolveAttributePath(NwObj* object, NwObj*& target, const char* text,
                                     std::string& attribute, std::string& subAttribute);

    NwObj* origin() const { return origin_; }
    bool isClass() const { return isClass_ != 0; }
    void setClass(bool isClass) { isClass_ = isClass ? 1 : 0; }
    std::uint8_t flags() const { return flags_; }
    bool hasFlag(Flag flag) const { return (flags_ & flag) != 0; }
    // Whether the end of the object's last use has something to finish: the object deleted
    // meanwhile, a frame's deletion that waited, or objects held back until then.
    bool endOfUseFinishes() const { return (flags_ & (flagDeleted | flagHoldsBack)) != 0; }
    void setFlag(Flag flag, bool on);
    std::uint8_t marks() const { return marks_; }
    void setMarks(std::uint8_t marks) { marks_ = marks; }
    bool isValid() const { return validity_ == validMarker; }
    // Where an object inside this one finds its event controller: among the children of a
    // frame or a folder, or not here. Frames and folders say so once, so that the walk to a
    // controller, which every unit that goes makes, asks no class on its way.
    enum class ControllerScope : std::uint8_t { none, frame, folder };
    ControllerScope controllerScope() const { return controllerScope_; }

    std::int32_t positionX() const { return x_; }
    std::int32_t positionY() const { return y_; }
    double coordinateX() const { return coordinates_->x; }
    double coordinateY() const { return coordinates_->y; }
    double coordinateZ() const { return coordinates_->z; }
    // The anchor in metres (y upwards), as a move of the object's curve or icon leaves it.
    void setCoordinates(double x, double y, double z) { coordinates_.assign({x, y, z}); }

    // The objects derived from this one, in list order.
    std::int32_t derivativeCount() const { return derivatives_ ? derivatives_->count : 0; }
    NwObj* derivativeAt(std::int32_t index) const { return derivatives_->items[index]; }
    // Visits the objects derived from this one that are a `Kind`, in list order; the count is
    // read again after each visit.
    template <class Kind, class Visit> void forEachDerivativeOf(Visit visit) const {
        for (std::int32_t i = 0; i < derivativeCount(); ++i)
            if (NwObj* derived = derivativeAt(i); derived && derived->isKindOf(Kind::Class()))
                visit(static_cast<Kind&>(*derived));
    }
    // The object's index in its origin's derivative list, -1 while it is in none.
    std::int32_t derivativeIndex() const { return derivativeIndex_; }
    // Destroys every object derived from this one, recursively, and drops the list. Every
    // level of a going object's destructor asks; most objects have none.
    void destroyDerivatives() {
        if (derivatives_)
            destroyListedDerivatives();
    }
    // Every object derived from `old` derives from this object from now on and takes what it
    // inherits from it; their own derived objects stay with them.
    void takeDerivativesFrom(NwObj& old);
    // Derives from the new origin from now on; with `takeValues` a class also takes over the
    // values it inherits, as far as they still fit.
    virtual void inheritFrom(NwObj* newOrigin, bool takeValues);
    // A copy made in a new place derives from the first object up its origins that is a class,
    // taking the values that the origins passed over had set; in a folder it is a class. What
    // a frame holds derives, in the same way, from the objects inside the frame's new origin.
    void redefineInheritance() { redefineInheritanceWithin(nullptr); }
    // Derives from the given origin from now on, or from nothing, taking as its own the values
    // that the origins passed over had set; what a frame holds derives, as after a copy, from
    // the objects inside the new origin.
    void redefineInheritanceTo(NwObj* newOrigin);
    // A class dropped onto this one in the model tree takes its place, with everything derived
    // from it, once the user agrees; a folder dropped onto a folder is joined into it. False
    // when refused or cancelled.
    bool replaceByDropped(NwObj& dropped);
    // The other object's controls, observer methods and position become this object's; the
    // other keeps no controls and no observer methods.
    void takeOverSettingsFrom(NwObj& other);
    // The objects derived from this one go on without an origin, owning every value they
    // shared with it; their own derived objects stay with them.
    void detachDerivatives();
    // This object goes on without its origin, owning every value it shared with it; its own
    // derived objects stay with it.
    void detachFromOrigin();

    // The control list; null until a control is set.
    IntActList* controls() const { return controls_; }
    // The control list, created on first use: all controls own when the object has no origin.
    IntActList& ensureControls();
    void freeControls();
    // The method of control `index`, resolved relative to the object's frame or folder.
    MethodCore* findControlMethod(int index);

    // Whether the icon rectangle, moved to start at the position, lies inside the frame.
    bool fitsInFrameAt(std::int32_t x, std::int32_t y) const;

    static std::int64_t liveCount() { return liveCount_; }
    static int lastConstructionMode() { return lastConstructionMode_; }

protected:
    // The control members (ConstructorCtrl to UnplannedCtrl) by member id.
    void accessControlMember(MemberAccess& request, std::int32_t id);
    // The origin goes before this object: what it shared with it becomes this object's own,
    // since the origin frees it.
    virtual void becomeIndependent();
    void setControllerScope(ControllerScope scope) { controllerScope_ = scope; }

private:
    // The objects derived from one object. The header is a block of the 16-byte pool, the items
    // live on the fast heap.
    struct DerivativeList {
        NwObj** items;
        std::int32_t count;
        std::int32_t capacity;
    };

    void destroyListedDerivatives();
    void rebuild3DGraphic(bool entire) const;

    // The members by kind; each answers the request.
    void accessPositionMember(MemberAccess& request, std::int32_t id);
    void copyMember(MemberAccess& request, std::int32_t id);
    void createObjectCall(MemberAccess& request);
    void moveToFolderCall(MemberAccess& request);
    void replaceCall(MemberAccess& request);
    void writeObjectFile(MemberAccess& request);
    void writeStatisticsFile(MemberAccess& request);
    void namedMemberAccess(MemberAccess& request, std::int32_t id);
    void observerMember(MemberAccess& request, std::int32_t id);
    // The formula rule: false, with 8518 naming the member, while statements are forbidden.
    bool sideEffectsAllowed(MemberAccess& request);
    // Moves the object with the move-in-frame control; 8512 when it would leave the frame.
    bool moveTo(MemberAccess& request, std::int32_t x, std::int32_t y, bool callControl);
    void readCoordinates(ObjFileReader& reader);
    void setOrigin(NwObj* origin);
    // Within a frame's new origin, an origin inside it is as good as a class.
    void redefineInheritanceWithin(const NwObj* originFrame);
    // Whether following the link from `start` comes back to this object; says so on the
    // console.
    bool leadsBackTo(NwObj* start, NwObj* NwObj::*link, const char* what) const;
    // Whether deleting this object deletes the other one too: it is this one, lies inside it or
    // derives from it, or from anything inside it, at any depth. Says so on the console.
    bool takesAlong(NwObj* object);

    // In line while the list has room, as it has for nearly every unit a source makes.
    void addDerivative(NwObj* derived) {
        if (!derivatives_ || derivatives_->count == derivatives_->capacity) [[unlikely]]
            makeRoomForDerivative();
        derived->derivativeIndex_ = derivatives_->count;
        derivatives_->items[derivatives_->count++] = derived;
    }
    void makeRoomForDerivative();
    // The construction in the modes other than a derivation from a template.
    void startInMode(NwObj* templateObject, int mode);
    // What every mode takes from the template once the origin is set.
    void takeFromTemplate(NwObj& templateObject, int mode) {
        if (origin_)
            origin_->addDerivative(this);
        location_ = templateObject.location_;
        flags_ |= templateObject.flags_ & flagShownIn3D;
        x_ = templateObject.x_;
        y_ = templateObject.y_;
        // Units made in bulk come from classes without controls and observer methods mostly.
        if (templateObject.controls_ || templateObject.observerMethods_ || !creatingUnitsInBulk_)
            copyControlsAndRecord(templateObject, mode);
    }
    // The Destructor Control and the derived objects' preparation of a deletion.
    [[gnu::cold, gnu::noinline]] void prepareControlsAndDerivatives(TolvaneObject* root);
    // The template's controls and observer methods, and the copy's record for the links
    // between copied objects: out of line, as a unit made in bulk mostly needs none of them.
    [[gnu::cold, gnu::noinline]] void copyControlsAndRecord(NwObj& templateObject, int mode);
    // The lane letter of an attribute text, which loses its "A." or "B.".
    char splitLane(std::string& attribute);
    void insertObserverMethod(ObservingMethod* method, std::int32_t index);
    void destroyObserverMethods();
    void writeObserverMethods(ObjFileWriter& writer) const;
    void readObserverMethods(ObjFileReader& reader);
    // The inherited and own entries after loading, against the origin's count.
    void repairObserverMethodsAfterLoad();
    // Derived objects' inherited entries take over this object's at the same index.
    void propagateObserverMethods();
    void removeFromOrigin();
    void dropDerivativeList();

    static std::int64_t liveCount_;
    static int lastConstructionMode_;
    static bool creatingUnitsInBulk_;

    std::uint32_t validity_ = validMarker;
    std::uint8_t isClass_ = 0;
    std::uint8_t flags_ = 0;
    std::uint8_t marks_ = 0;
    ControllerScope controllerScope_ = ControllerScope::none;
    // Beside the small fields, where it fills the gap before the pointers.
    std::int32_t derivativeIndex_ = -1;
    NwObj* origin_ = nullptr;
    NwObj* location_ = nullptr;
    DerivativeList* derivatives_ = nullptr;
    IntActList* controls_ = nullptr;
    std::vector<ObservingMethod*>* observerMethods_ = nullptr;
    std::int32_t x_ = 0;
    std::int32_t y_ = 0;
    struct Coordinates {
        double x = 0.0;
        double y = 0.0;
        double z = 0.0;
        bool operator==(const Coordinates&) const = default;
    };
    // Shared with the template the object was made from until one of them moves in space.
    CopyOnWrite<Coordinates> coordinates_;
};
