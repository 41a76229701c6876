// A moving unit, or a unit class. A class lives in a library folder and is never simulated: it
// holds the values its units inherit, numbers its units, indexes the live ones by number and
// sums the statistics of its deleted units. A unit is made from its class (or copied from
// another unit), lies on the elements of a station and moves there. Units are saved in the
// keyword text inside the block of their concrete class.
//
// Motion is advanced lazily: the unit records speed, acceleration and the time of its last
// update, and every reader first brings it up to the time it needs. Nothing moves between
// events. Times are seconds, lengths metres; reals compare with the tolerance 1e-6.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/blocks/BlockedByList.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/frames/FrameLink.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/MemberTable.h"
#include "KorvantCore/units/LineMotion.h"
#include "KorvantCore/units/TokenMeasurements.h"
#include "KorvantCore/units/UnitStatistics.h"
#include "KorvantCore/util/CopyOnWrite.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class BlockPool;
class EventCtl;
class EventRecord;
class InstanceIndex;
class List;
class MatCarrier;
class MatTokenDimensionsPage;
class MatTokenVectorGraphics;
class MatTokenVectorGraphicsPage;
class MatTokenDialogPages;
class Network;
class Interface;
class ObjLink;
class PathVar;
class PosSeg;

class KORVANT_CORE_API MatToken : public Node {
    // The short way of a plain move makes the same bookings on the unit as its move step.
    friend class PlainMove;
    // The short way of a wake-up makes the same bookings as the unit's start.
    friend class PlainWake;
    // The short way of a refused part makes the same bookings as its wait at the exit.
    friend class PlainWait;

public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static std::int32_t classNumber;
    static KeywordTable keywords;
    // The unit's members (MatTokenMembers.h names their ids).
    static MemberTable members;

    // The flag word: bits 0 to 9 say which settings are the object's own; the others are
    // states, saved under the keyword of their bit unless transient.
    enum Flag : std::uint32_t {
        ownLength = 0x1,
        ownBookPntL = 0x2,
        ownWidth = 0x4,
        ownBookPntW = 0x8,
        ownHeight = 0x10,
        ownBookPntH = 0x20,
        ownDestination = 0x40,
        ownStatistics = 0x80,
        ownVectorgraphicActive = 0x100,
        ownVectorgraphic = 0x200,
        ownValueFlags = 0x3ff,
        numberedCopy = 0x400, // transient
        bmpd = 0x800,         // collided with the unit ahead, moves with it
        waiting = 0x1000,
        onStoppedLine = 0x2000, // older files only
        stopped = 0x4000,
        userStopped = 0x8000,
        wasBlocked = 0x10000,
        backBeyondLine = 0x20000,
        frontBeyondLine = 0x40000,
        outHandled = 0x80000,
        rememberedEv = 0x100000, // the pending event is held outside the event list
        posUpdated = 0x200000,
        displaySuppressed = 0x400000, // transient
        wakeGuard = 0x800000,         // transient
        propagationGuard = 0x1000000, // transient
        clearBlocklistFlag = 0x2000000,
        controlInstalledFlag = 0x4000000,
        keepMovingBehind = 0x8000000, // transient
        mirrored = 0x10000000,
        // transient: the unit has a carrier of its own (a move reads the flag, not the carrier)
        carriesUnits = 0x20000000,
        unblockWithTransfer = 0x40000000,
        movedWithoutOutEvent = 0x80000000,
    };

    // A copy that keeps its template's instance number and stays out of its class's index;
    // the node level sees it as a duplicate.
    static constexpr int modeNumberedCopy = 5;
    static constexpr double noRememberedSpeed = LineMotion::noRememberedSpeed;
    // Positions and speeds compare with this tolerance.
    static constexpr double tolerance = 1e-6;
    // Event types of units.
    static constexpr std::int32_t moveStepEventType = 2;
    static constexpr std::int32_t closeUpEventType = 3;
    static constexpr std::int32_t bookingPointEventType = 4;
    static constexpr std::int32_t segmentEndEventType = 5;
    // The rear leaves an element with the overhang kept.
    static constexpr std::int32_t segmentEndVariantEventType = 25;
    static constexpr std::int32_t frontSensorEventType = 27;
    static constexpr std::int32_t rearSensorEventType = 28;
    static constexpr std::int32_t speedReachedEventType = 48;
    static constexpr std::int32_t stopEventType = 49;
    static constexpr std::int32_t elementEventType = 54;
    static constexpr std::int32_t workerEventType = 55;
    // A vehicle's event that a standing vehicle keeps while it replans, and one never held.
    static constexpr std::int32_t vehicleReplanEventType = 58;
    static constexpr std::int32_t vehicleUnheldEventType = 59;

    // Rows of the unit members whose observers the moves tell.
    enum MemberRow : std::int32_t {
        rowCollided = 27,
        rowFinishedTime = 30,
        rowWaiting = 42,
        rowFinished = 49,
    };

    // Transfer modes: the member id of the calling method less that of `move`. A move takes a
    // finished unit out of its exit, an insert the unit as a whole wherever it is.
    enum TransferMode : int { transferByMove = 0, transferByTransfer = 1, transferByInsert = 2 };
    static constexpr const char* ownContentText =
        "Cannot transfer MU onto itself or its own content.";
    static constexpr const char* negativeValueText = "Negative values are not allowed.";
    static constexpr const char* trainMoveText =
        "It is only allowed to move the first transporter of a tugger train in an exit control.";
    static constexpr const char* outInOnLineText =
        "You cannot use the method OutIn for an MU on a length-oriented object (Line, Track, "
        "etc.) unless it is ready to exit.";
    static constexpr const char* notAPlaceText =
        "The destination must be a material flow object, or a place on such an object.";
    static constexpr const char* notADestinationText =
        "The destination must be a material flow object, or a place on such an object, or the "
        "index of a succeeding object. In addition a position can be given on length-oriented "
        "objects.";

    // A controller's clock: relative time and time base; the absolute time is their sum.
    struct Clock {
        double relative = 0;
        double base = 0;
        double absolute() const { return relative + base; }
        bool operator==(const Clock&) const = default;
        bool isLaterThan(const Clock& other) const {
            return base > other.base || (base == other.base && relative > other.relative);
        }
    };

    MatToken(MatToken* templateObject, int mode);
    // A unit derived from its template, as every part a source makes: the general constructor
    // with the mode and the template known, so that it asks after neither.
    struct Derived {};
    MatToken(MatToken& templateObject, Derived);
    ~MatToken() override;

    // Units are made and deleted at every event of a source and a drain: objects of the size
    // of the unit classes without fields of their own come from a pool. Each block holds the
    // unit's first link behind the unit, and outlives a unit whose link is still held.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size);

    const XQHRuntimeClass* getClass() const override;
    std::size_t memUsage() const override;
    // A class answers the object-model path; a unit its class's path, ":" and its number.
    std::optional<std::string> getPath() const override;
    std::uint32_t appendPathTo(std::string& buffer, bool valueWanted) override;
    // The unit's keys after the node's (Piece and the other unit classes write the block).
    bool writeTo(ObjFileWriter& writer) override;
    // Reads unit keys as long as they come, and a first "statistics" block; a call that
    // consumed none hands the pending key to the node level.
    int readFrom(ObjFileReader& reader) override;
    void relocate() override;
    // Only a unit on one of its elements lies in a unit. Any other object a file places here
    // would not know of it when the repairs after loading delete the unit.
    bool canBeLocation(const NwObj& object) const override;
    void resetLinks() override;
    void afterLoad(int phase) override;
    // Its length and booking point after the node's part.
    void printDocumentation(DocumentationPrinter& printer) override;
    bool takesClassPosition() const override { return false; }
    // A class makes its units independent before it is marked.
    void prepareDelete(TolvaneObject* root) override;
    // A unit deleted on its own with no units derived from it, no carrier and no controls, as
    // at a drain, is only marked before it goes: the general deletion otherwise.
    void deleteObject() override;
    void finishDelete() override;
    void destroyNow() override;
    BlockedByList* blockedByList(double*& blockBegin) override;
    // A use of the object the unit stands on or has just left, made while the unit is being
    // handled, ends. An object deleted meanwhile waits for the end of the unit's handling, which
    // still works on it (and on the unit deleted with it): it goes after the unit's last use.
    void releaseAfterHandling(NwObj& object);

    // The unit that holds this one on its hands is told to let go of it when the unit is
    // deleted (a worker answers; other units hold none).
    virtual void letGoOf(MatToken& unit);
    // Workers answer true.
    virtual bool isWorker() const;

    // What tracks ask of the units that drive on them. A vehicle answers from its couplings and
    // its drive; a plain unit is never coupled, counts for every station and has no speed of
    // its own.
    virtual MatToken* frontWagon() const { return nullptr; }
    virtual MatToken* rearWagon() const { return nullptr; }
    virtual bool isTrainHead() const { return false; }
    virtual bool countsForStation(const Node& station) const;
    virtual double desiredSpeed() const { return 0; }
    // The drive of a unit that drives itself where no conveyor carries it: the speed it aims
    // for, its acceleration and braking and its direction. False for units without one.
    virtual bool selfDrive(double& /*speed*/, double& /*acceleration*/, double& /*braking*/,
                           bool& /*backwards*/) const {
        return false;
    }
    // The way the unit sets off where no belt carries it: a vehicle drives its configured way,
    // whatever way it moved before; any other unit goes on the way it moves.
    virtual bool drivesBackwards() const { return movingBackwards_; }
    bool isCoupled() const { return frontWagon() || rearWagon(); }
    // Uncoupled, or the last of its train in its driving direction: the one that lets the unit
    // behind the train close up.
    bool isLastOfTrain() const { return movingBackwards() ? !frontWagon() : !rearWagon(); }
    // Where a unit that follows another one is put when its element would pass it on: the
    // element under the near end of the unit it follows, brought up to now, and the position
    // for the unit's front that puts its leading end at that end, -1 for the element's own
    // entry place. False for a unit that its element passes on.
    virtual bool followedPlace(EventCtl& /*controller*/, ProdElement*& /*element*/,
                               double& /*position*/) {
        return false;
    }
    // The first vehicle of the train flagged as its head: along the front couplings, else
    // along the rear ones; null for a unit in no train.
    const MatToken* trainHead() const;

    // Flags
    using Node::hasFlag;
    using Node::setFlag;
    std::uint32_t flagWord() const { return flags_; }
    bool hasFlag(Flag flag) const { return (flags_ & flag) != 0; }
    void setFlag(Flag flag, bool on) {
        const std::uint32_t was = flags_;
        flags_ = on ? flags_ | flag : flags_ & ~flag;
        if ((was ^ flags_) & waiting)
            progressChanged();
    }

    // Numbering
    std::int32_t number() const { return no_; }
    std::int32_t nextInstanceNumber() const;
    // The class's live unit of that number; null when none or when this is no class.
    MatToken* findInstance(std::int32_t number) const;
    // The class that numbers this unit: its origin when that is a unit class.
    MatToken* unitClass() const;
    // Whether this class may take the place of the other: why not, null when it may. Only a
    // unit class of the same kind may, and not while both classes have units.
    const char* checkClassReplacement(const NwObj& old) const;
    // The replaced class's units and next number are numbered here from now on.
    void adoptInstanceNumbers(MatToken& old);
    static constexpr const char* otherKindText =
        "An MU can only be replaced by an MU of the same type, e.g. a transporter can only be "
        "replaced by a transporter.";
    static constexpr const char* bothHaveInstancesText = "Both of the MU classes have instances.";
    // After loading a class, its index follows its derived units' numbers anew.
    void rebuildInstanceIndex();
    // The unit's place in its bucket of its class's index; noIndexSlot while it is in none.
    static constexpr std::uint32_t noIndexSlot = 0xffffffff;
    std::uint32_t indexSlot() const { return indexSlot_; }
    void setIndexSlot(std::uint32_t slot) { indexSlot_ = slot; }

    // Statistics: on while the unit has a record or one is deferred. A deferred record is
    // the fresh one it would be from its start, made when something books into it.
    bool statisticsOn() const { return statisticsMade_ || statistics_.deferredStart >= 0; }
    // The record to book into, made now when it was deferred; null while statistics are off.
    UnitStatistics* statistics();
    // The record as booked: the unit's own, or `fresh` made as a deferred one would be; null
    // while statistics are off.
    const UnitStatistics* statisticsAsBooked(UnitStatistics& fresh) const;
    // The record if it has been made.
    const UnitStatistics* madeStatistics() const { return madeRecord(); }
    // The start of the record, made or deferred; 0 while statistics are off. Inline: every
    // deleted unit's coverage asks.
    double statisticsStart() const {
        if (statisticsMade_)
            return statistics_.record->start;
        return statistics_.deferredStart >= 0 ? statistics_.deferredStart : 0;
    }
    // The shares of the time the unit's statistics booked up to now spent in production,
    // transport and storage and waiting, working, failed, paused and being set up, in this
    // order; each 1 while no time is booked. False without statistics or event controller.
    bool statisticsShares(std::array<double, 8>& shares) const;
    // Switches them here and in every derived object that does not own the switch.
    void toggleStatistics();
    // The units below the class, through its derived classes, that gather statistics.
    std::int32_t countStatisticsUnits() const;
    // The unit's figures up to now in a statistics table row: a class its instances with
    // statistics, its deletions and their mean life time, an instance its life time and path;
    // both the start and the share of each state of each station category in percent. False
    // without statistics or, for an instance, without a controller.
    virtual bool statisticsRows(List& table, std::int32_t row) const;
    // The figures summed by category and by state across the categories, up to now.
    struct StatisticsSums {
        std::int32_t destructions = 0;
        double production = 0;
        double transport = 0;
        double storage = 0;
        double wait = 0;
        double work = 0;
        double fault = 0;
        double pause = 0;
        double setUp = 0;
    };
    // Empty without statistics.
    std::optional<StatisticsSums> statisticsSums() const;
    // The figures of the unit dialog's Product Statistics page up to now: for production,
    // transport and storage the category's share of the covered time and the shares of
    // working, setting up, waiting, stopped, failed and paused (0 while nothing is covered);
    // for a class also its units gathering statistics, its deletions and their mean life span.
    // Empty without statistics.
    struct ProductStatistics {
        static constexpr std::size_t categoryCount = 3;
        static constexpr std::size_t stateCount = 6;
        std::array<double, categoryCount> totals{};
        std::array<std::array<double, stateCount>, categoryCount> shares{};
        std::int32_t units = 0;
        std::int32_t deleted = 0;
        double meanLifeSpan = 0;
    };
    std::optional<ProductStatistics> productStatistics() const;
    double creationTime() const { return creationTime_; }
    void setCreationTime(double time) { creationTime_ = time; }

    // Vector graphics: the settings the unit is drawn by, null while it shows its icon.
    const MatTokenVectorGraphics* vectorGraphics() const { return vectorGraphics_.get(); }
    // Switched on, the unit shares its origin's settings when the origin has some, else it
    // owns its class's defaults; switched off, it has none of its own.
    void setVectorGraphicsActive(bool on);
    // The settings a unit of this kind gets when it switches vector graphics on and its class
    // has none: every setting own.
    virtual MatTokenVectorGraphics defaultVectorGraphics() const;
    // Shared settings become an own copy in which no single setting is own yet.
    void makeVectorGraphicsOwn();
    // Every derivative that owns its settings, the last first, takes this unit's value of each
    // setting it does not own, then passes them on in turn.
    void passVectorGraphicsDown();
    // A transporter's loading bay decides how the units it carries lie in its rectangle. The
    // origin's way again: settings of which only the way was own go back to the origin's, other
    // own settings take the origin's way. Without settings nothing changes.
    void resetAnilineDirection(const MatToken& origin);
    // The way becomes own: lengthwise below 2, else crosswise.
    void setAnilineDirection(int direction);
    // The dialog event after which an open dialog shows the unit's vector-graphics settings
    // anew; its other pages keep what is typed on them.
    static constexpr int refillGraphicsPageEvent = -5;
    // Reads or writes one of the six vector-graphics members; false for a name that is none of
    // them or while the unit is drawn by its icon.
    bool accessVectorGraphicsMember(MemberAccess& request);
    // Reads whether the unit is drawn by vector graphics; a write makes the switch its own and
    // switches when the value differs.
    bool vectorgraphicsActiveMember(MemberAccess& request);

    // Turns and mirrors the icon to the angle (radians), taken from the unit's stored angle and
    // mirroring when relative; the sizes of the placement stay. The units it carries turn with
    // it, each from its own angle and mirroring when relative.
    void setIconAngle(double angle, bool mirror, bool relative);
    // Where the unit was drawn in a frame by its vector graphics: its point there and the icon
    // placement it had.
    struct AnimationPosition {
        // Null once the frame is gone.
        FrameLink frame;
        std::int16_t x = 0;
        std::int16_t y = 0;
        std::array<float, 4> placement{1.0f, 0.0f, 0.0f, 1.0f};
    };
    // The unit's last position in the frame; null when it was never drawn there.
    const AnimationPosition* animationPositionIn(const Network* frame) const;
    // With moving-unit animation on, where the unit was drawn in the frame (in every frame
    // when none is given) goes to that frame's pending repaint, and with `drop` the unit forgets
    // it; positions in frames that are gone are forgotten without drawing. With the animation
    // off the unit keeps no positions. Every removal from a station asks: a unit that keeps no
    // extras and carries no station has nothing drawn, and that test stays inline.
    void applyAnimationPositions(const Network* frame, bool drop) {
        if (extras_ || (flags_ & carriesUnits))
            applyKeptAnimationPositions(frame, drop);
    }
    // How a unit is drawn anew: erased (its positions dropped) or drawn again where it stands.
    enum class Redraw { erase, draw };
    // With moving-unit animation on: erased where it was drawn, or drawn again in its frame.
    void redraw(Redraw mode);
    // Erased where it was drawn and drawn again where it lies now.
    void redrawWhereItLies();
    // Draws the unit at the record's point: its rectangle with vector graphics, else its icon.
    void updateDisplay(const DrawRecord& record) override;
    // The rectangle of the unit's length and width, its booking point on the point, filled,
    // bordered and with its direction arrow as the settings say.
    void drawVectorGraphics(const DrawRecord& record, const AnimationPosition& position);
    // A unit it carries hit there first; then, with vector graphics, the unit when the point of
    // its frame lies on its rectangle where it was last drawn there, never when it was not
    // drawn there.
    NwObj* hitTest(std::int32_t x, std::int32_t y) override;
    // A unit it carries that the point of its frame hits where that unit was last drawn there
    // (one carried in that unit first); none without moving-unit animation.
    MatToken* carriedUnitAt(std::int32_t x, std::int32_t y) const;
    bool coversDrawnAt(TolvaneImage::Point reference, std::int32_t x,
                       std::int32_t y) const override;
    // With vector graphics, the bounding box of the rectangle where it was last drawn in its
    // frame (or at its own position).
    std::optional<Rect> getIconRect(bool scaled) const override;
    // The rectangle's bounding box at the position: left, top, right and bottom pixels.
    Rect vectorGraphicsBounds(const AnimationPosition& position) const;
    // What the unit covers drawn at the position, by its rectangle widened by its border or by
    // its icon, with a pixel to spare.
    Rect areaDrawnAt(const AnimationPosition& position) const;

    // Dimensions, booking points and times
    double length() const { return measures_->length; }
    double width() const { return measures_->width; }
    double height() const { return measures_->height; }
    void setDimensions(double length, double width, double height);
    double bookPntLRel() const { return measures_->bookPntLRel; }
    double bookPntWRel() const { return measures_->bookPntWRel; }
    double bookPntHRel() const { return measures_->bookPntHRel; }
    // The six as one record, kept as long as the unit exists.
    const TokenMeasurements& measurements() const { return *measures_; }
    double heightWithContent() const { return extrasOrNone().heightWithContent; }

    // Why a dimension or booking point stays as it was: a message and the unit it names; no
    // message for a unit on a turning element.
    struct Refusal {
        std::uint32_t message = 0;
        const MatToken* unit = nullptr;
    };
    // Change modes of the length and width: the part of the unit that stays in place.
    enum ChangeMode : int { keepBookingPoint = -1, keepFront = 0, keepRear = 1, keepMiddle = 2 };
    // The setters of the inherited dimensions and booking points. `own` false returns the value
    // to inheritance: the origin's value is taken instead. The test covers the object and its
    // direct derivatives that inherit the value; the value then goes to every inheriting
    // derivative, and units lying on a line are laid anew.
    bool changeLength(double value, double current, bool own, int mode, Refusal& refusal);
    bool changeWidth(double value, double current, bool own, int mode, Refusal& refusal);
    bool changeHeight(double value, double current, bool own, Refusal& refusal);
    bool changeBookPntLRel(double value, double current, bool own, Refusal& refusal);
    bool changeBookPntWRel(double value, double current, bool own, Refusal& refusal);
    bool changeBookPntHRel(double value, double current, bool own, Refusal& refusal);
    bool lengthFits(double value, double old, int mode, Refusal& refusal);
    bool widthFits(double value, double old, int mode, Refusal& refusal);
    // Whether the booking point at the fraction stays on the booking segment of the unit and of
    // its direct inheriting derivatives.
    bool bookPntLFits(double fraction, Refusal& refusal);
    bool bookPntWFits(double fraction, Refusal& refusal);
    // Whether this unit, lying along its line, can shrink or grow from extent `old` to `value`
    // with the mode.
    bool shrinkFits(double value, double old, int mode) const;
    bool growFits(double value, double old, int mode) const;
    // Lays the unit's segments for its new extent after a passed test.
    void relaySegments(double value, double old, int mode);
    // Length, width and the booking points along them come from the new origin where they
    // still fit; one that does not stays as the object's own and the merge report says so.
    void inheritFrom(NwObj* newOrigin, bool takeValues) override;
    // An event of the unit's dialog: -3 fills the pages, -2 applies them (conveying direction,
    // size, Destination, vector graphics, statistics) and hands the inherited values down,
    // 3921 shows the measures of the unit's 3D graphics on the size page (the unit takes them
    // when the page is applied), 116 and 140 are the commands below. A dimension that grows or
    // stays is applied before its booking point, one that shrinks after it, so that the
    // booking point stays within the unit; a refused field is reported and the others go on.
    void onDialogEvent(int code, MatTokenDialogPages* pages);
    // -3 shows the vector-graphics settings (the class's or the defaults while the unit has
    // none), -2 stores the page's values in the unit's settings: an inherited field takes the
    // class's value and is no longer own.
    void vectorGraphicsPage(int code, MatTokenVectorGraphicsPage& page);
    // Own, the trimmed text is the unit's own Destination (empty clears it); inherited, the
    // unit takes its origin's again.
    void applyDestinationText(const std::string& text, bool own);
    // The refusal of a dimension or booking point as an error value: the setter's message,
    // else the fallback text.
    static void setRefusalError(TransientObject& result, const Refusal& refusal,
                                std::uint32_t fallback);
    static void setBookingPointRefusalError(TransientObject& result, const Refusal& refusal);
    // Length, width and height, then the booking points along them, each through its checked
    // setter; the first refusal stops the rest and leaves its text in `refused`.
    bool setMeasurementsChecked(const TokenMeasurements& measures, TransientObject& refused);
    // The dialog's commands "&Position" (116) and "&Targets" (140): a table of where the unit
    // lies or of what it waits for, in a table editor. False for any other command.
    bool onDialogCommand(int code);
    // The tables of those commands, shown; null when no editor could show them.
    List* showPositionTable();
    List* showTargetsTable();
    // Stores the height with content and lifts the units stacked on this one.
    void setHeightWithContent(double height);
    // The extent along the direction of travel: the width for orientations 1 and 3.
    double extent() const { return extentAt(currentOrientation_); }
    double extentAt(std::uint8_t orientation) const;
    double entryTime() const { return entryTime_; }
    void setEntryTime(double time) { entryTime_ = time; }
    double remainingTime() const { return remainingTime_; }
    void setRemainingTime(double time) { remainingTime_ = time; }
    // When the unit remembered its speed for a restart; -1 when it did not.
    double rememberedSpeedTime() const { return rememberedSpeedTime_; }
    void setRememberedSpeedTime(double time) { rememberedSpeedTime_ = time; }
    double blockBegin() const { return blockBegin_; }
    const BlockedByList& blockers() const { return blockedBy_; }
    BlockedByList& blockers() { return blockedBy_; }
    // Registers with the blocker and records it, from now on. Inline: a unit registers at
    // every refused move.
    void registerWith(TolvaneObject& blocker, double now) {
        if (TolvaneObject* recorded = blocker.addBlocked(this)) {
            blockedBy_.append(recorded);
            blockBegin_ = now;
        }
    }
    const PathVar* destination() const { return destination_; }
    // The unit is bound for the station: its own destination links it.
    void setDestination(NwObj* station);
    // The unit's Destination changed, its own or the one it inherits.
    virtual void destinationChanged() {}
    // The object the Destination names, relative to the nearest frame or the root folder; null
    // when none is set.
    NwObj* resolveDestination() const;
    // A text, an object or a path, void to clear: the unit's own Destination, handed to the
    // derivatives that inherit it. False, with nothing changed, for any other value.
    bool setDestinationValue(const TransientObject& value);
    // The own Destination is dropped: the unit takes its origin's again and hands it down. A
    // unit without origin keeps its own.
    void followOriginDestination();
    std::uint8_t orientation() const { return currentOrientation_; }
    double angle() const { return extrasOrNone().angle; }

    // Placement
    ProdElement* element() const { return prod_; }
    // The new element counts the unit's progress: it may have stacked the unit before.
    void setElement(ProdElement* element) {
        prod_ = element;
        // Off every element, the unit is in progress on none.
        if (element)
            progressChanged();
    }
    // The console note of reading that the element a file names for the unit does not hold it.
    void reportWrongElement() const;
    // The unit that this one lies in once the model is read: the one whose carrier holds the
    // element it lies on, where the after-load step moves it, unless the folder or frame
    // listing it keeps it.
    MatToken* carryingUnitOnceRead();
    // The stack on a place that holds several units: the unit below and the unit above, and
    // the unit's height above the place's floor.
    MatToken* stackBelow() const {
        const StackLink* link = stackIfAny();
        return link ? link->below : nullptr;
    }
    MatToken* stackAbove() const {
        const StackLink* link = stackIfAny();
        return link ? link->above : nullptr;
    }
    // Links the unit on top of `below` (null: it lies on the floor alone).
    void putOnStack(MatToken* below);
    // Joins the neighbours below and above; the unit is in no stack afterwards.
    void leaveStack() { unlinkFromStack(); }
    double stackZ() const {
        const StackLink* link = stackIfAny();
        return link ? link->z : 0;
    }
    void setStackZ(double z);
    PosSeg* firstSegment() const { return content_; }
    void setFirstSegment(PosSeg* segment) { content_ = segment; }
    PosSeg* bookingSegment() const { return bookPos_; }
    // The element under the booking point, or the element the unit sits on when it has none.
    ProdElement* elementUnderBookingPoint() const;
    void setBookingSegment(PosSeg* segment) { bookPos_ = segment; }
    // The neighbour on the element of the first or the last segment, on the side its
    // differentDir flag selects; null when there is none.
    PosSeg* segmentAheadOfFirst() const;
    PosSeg* segmentAheadOfLast() const;
    // Some part of the unit lies on a turning element; its length and width stay then.
    bool isOnTurningElement() const;
    // The segments in front (leading) and at the rear (trailing) in the direction of travel.
    PosSeg* leadingSegment() const;
    PosSeg* trailingSegment() const;

    // The pending move event, in the event list or held outside it.
    EventRecord* pendingEvent() const { return nextEv_; }
    // Holds the event outside the event list with its remaining delay.
    void holdEvent(EventRecord* record);
    // The event in the event list that the unit waits for.
    void setPendingEvent(EventRecord* record);

    // Motion: kinematics. Times of -1 mean never; -2 and -3 that the unit stops, or ends its
    // acceleration phase, first.
    // The distance covered in t from speed v with acceleration a; 0 against the direction.
    double travelDistance(double t, double v, double a) const;
    static double timeToCover(double v, double a, double d);
    // The earlier of two times, a value at or below -1e-6 meaning none.
    static double earlierTime(double x, double y);
    // The time to cover d from the current speed within the acceleration phase ending at A
    // (-1 none) or the stop at B (-1 none).
    double timeToDistance(double A, double B, double d, double a) const;
    // When the gap o to a unit ahead of speed w and acceleration b closes, at this unit's own
    // speed and acceleration.
    double relativeCloseTime(double w, double b, bool aheadStopped, double o, bool sameDirection,
                             bool touching) const;
    // The current acceleration phase: when the drive's speed is reached, when the unit stops,
    // and the distance covered until then; -1 for what does not happen.
    struct Phase {
        double reach = -1;
        double stop = -1;
        double distance = -1;
    };
    Phase accelerationPhase(const MatToken* ahead, EventCtl* controller) const;
    // When the unit reaches the point at distance x within the phase ending at A or stopping
    // at B.
    double timeToReach(const MatToken* ahead, double A, double B, double x, bool touching);
    // When the free distance o = c - d to the unit ahead, whose segment is p, closes; a bound e
    // (-1 none) limits how far a unit of infinite speed looks.
    double timeToCloseGap(double A, double B, const PosSeg& p, double c, double d, double e,
                          bool touching) const;

    // Motion: state
    double currentSpeed() const { return motion().currentSpeed; }
    double lastSpeed() const { return motion().lastV; }
    double currentAcceleration() const { return motion().lastA; }
    bool movingBackwards() const { return movingBackwards_; }
    bool usesAcceleration() const { return useAcc_; }
    void setUsesAcceleration(bool on) { useAcc_ = on; }
    double rememberedSpeed() const { return motion().remV; }
    // Sets the committed state at once, for a unit being placed.
    void setMotion(double speed, double acceleration, const Clock& time);
    const Clock& lastUpdate() const { return lastT_; }
    // The update time, unless a preview ran ahead of it, which the motion record keeps.
    Clock lastPreview() const {
        return hasLineMotion() ? Clock{motion_->previewRelative, motion_->previewBase} : lastT_;
    }
    bool isMoving() const;
    // The node that holds the unit: the node of its first segment's element, else its location.
    NwObj* stationNode() const;
    // The node the unit left last; null before its first exit and once that node is gone.
    NwObj* previousLocation() const;
    // The unit has left the node, its previous location from now on. Inline: every exit tells.
    void setPreviousLocation(OLObject& node) {
        if (previousLocation_ && previousLocation_ == node.getAlreadyCreatedObjLink())
            return;
        ObjLink* link = node.getObjLink();
        if (previousLocation_)
            previousLocation_->forgetIt();
        previousLocation_ = link;
    }
    // The carrier's exit bookkeeping: the unit has left the node, and route tracing notes it.
    // Out of line: the exits that every move makes stay as they were inlined.
    [[gnu::noinline]] void leftNode(Node& node);
    void forgetPreviousLocation() {
        if (previousLocation_)
            std::exchange(previousLocation_, nullptr)->forgetIt();
    }
    // From the unit's front to its booking point along the direction of travel, now or in
    // another orientation.
    double bookingOffset() const { return bookingOffsetAt(currentOrientation_); }
    double bookingOffsetAt(std::uint8_t orientation) const;
    // The booking point's coordinate on its element.
    double bookingPosition() const;

    // The drive the unit follows: the conveyor's speed and direction seen from the unit's
    // booking segment, or its own drive on a track (none for plain units).
    void driveValues(double& speed, bool& backwards) const;
    // The sensor positions passed, after the unit moved onto new coordinates.
    void noteSensorPositions();
    // Where the leading and the trailing end last fired a sensor; -1 for none.
    double lastSensorFrontPos() const { return motion().lastSensorFrontPos; }
    double lastSensorRearPos() const { return motion().lastSensorRearPos; }
    void setLastSensorFrontPos(double position) {
        setMotionValue(&LineMotion::lastSensorFrontPos, position);
    }
    void setLastSensorRearPos(double position) {
        setMotionValue(&LineMotion::lastSensorRearPos, position);
    }
    // The unit's motion on lines; the resting values while it has no record.
    const LineMotion& motion() const { return *motion_; }
    // Whether the unit has been given a motion record.
    bool hasLineMotion() const { return motion_ != &LineMotion::resting; }

    // Motion: updates
    // Commits the motion up to now and books the statistics; classes are never updated.
    void updateMotion(EventCtl& controller);
    // The record booked up to the controller's now; null while statistics are off, and while
    // the deferred record would book nothing (now is its start and the unit's creation).
    UnitStatistics* bookStatisticsUpTo(const EventCtl& controller);
    // Whether bookStatisticsUpTo books at the absolute time: a made record does, a deferred one
    // unless asked at its start at the unit's creation (its times, coverage and life time would
    // stay 0). Inline: most units book nothing at their steps.
    bool booksStatisticsAt(double now) const {
        return statisticsMade_ || (statistics_.deferredStart >= 0 &&
                                   (now != statistics_.deferredStart || now != creationTime_));
    }
    // Statistics on, with a fresh record from the start (absolute time), deferred.
    void deferStatistics(double start) {
        if (statisticsMade_)
            dropStatistics();
        statistics_.deferredStart = start;
    }
    // Brings the position up to the controller's time: committed, or previewed.
    void updatePosition(EventCtl& controller, bool preview);
    // updatePosition at the controller's clock. Inline for a unit off the lines that is at it
    // already, which has nothing to bring on: a move asks as it arrives and again as it leaves.
    void updatePosition(const Clock& now, bool preview) {
        if (hasLineMotion() || now != lastT_)
            bringPositionTo(now, preview);
        flags_ |= posUpdated;
    }
    void commitMotion(const Clock& time, MatToken* leading);
    // Moves the segments on; the light barriers the leading end passed on its way fire.
    void advanceSweeping(double distance, double duration);
    void previewMotion(const Clock& time, MatToken* leading);
    // The collided units behind follow the leading unit's update.
    void propagateMotionBehind(const Clock& time, MatToken* leading, bool preview);
    // Moves the segments at once and stamps the update with now.
    void moveBy(double distance, EventCtl& controller);
    // Each distance the unit's own motion covers; a vehicle counts it.
    virtual void addDrivenDistance(double) {}
    // Around every halt, restart and change of speed or acceleration: a vehicle books its
    // battery up to now before, and plans its next battery threshold after a change. A class
    // that takes notice of them halts by haltEvenAtRest.
    virtual void beforeMotionChange(EventCtl*) {}
    virtual void afterMotionChange(EventCtl*) {}
    // The motion of `ahead`, the next unit in front of this one on its way, changed while some
    // unit keeps a distance to the unit ahead of it.
    virtual void unitAheadMotionChanged(MatToken& /*ahead*/, EventCtl& /*controller*/) {}
    // After a change of this unit's motion: the units behind it within the farthest distance
    // kept, on its element and on the tracks leading to it, are told.
    void tellUnitsBehind(EventCtl& controller);

    // Motion: neighbours
    // The segment next to `segment` on its element ahead of, or behind, the unit.
    PosSeg* segmentAhead(const PosSeg& segment) const;
    PosSeg* segmentBehind(const PosSeg& segment) const;
    // The two units move alike on this pair of segments.
    bool matchesSegmentOrientation(const PosSeg& own, const PosSeg& other) const;
    MatToken* unitAheadOnSegment() const;
    // The front unit of the chain of collided units ahead, and the segment it was reached by.
    MatToken* leadingCollidedUnit(PosSeg*& segment) const;

    // Speed changes
    void changeSpeed(double speed, EventCtl* controller, bool replan, bool wakeBehind);
    void changeAcceleration(double acceleration, EventCtl* controller, bool replan,
                            bool wakeBehind);
    // A vehicle of a train halts its whole train.
    virtual void halt(EventCtl& controller, bool letCloseUp);
    // Speed and acceleration become 0, as the two changes make them, for a unit put on an
    // element that holds it in one place.
    void comeToRest(EventCtl* controller);
    // A vehicle of a train restarts its whole train.
    virtual void restartMoving(EventCtl& controller, bool replan);
    double targetSpeed(EventCtl* controller);
    double targetAcceleration();
    // The unit and the units standing behind it remember no speed for a restart; a vehicle
    // forgets over its train.
    virtual void forgetRememberedSpeed();
    // forgetRememberedSpeed of a part put off the lines, which is no vehicle and has nobody
    // behind it: inline, as every plain entry asks. Without a motion record it keeps no speed.
    void forgetOwnRememberedSpeedOffLines() {
        if (hasLineMotion())
            clearRestartSpeed();
        else
            rememberedSpeedTime_ = -1;
    }
    // A vehicle of a train stops or lets go of its whole train.
    virtual void setUserStopped(bool on);
    void updateDirectionFromElement();
    void setDirection(EventCtl& controller, bool backwards);
    void wakeUnitBehind(EventCtl* controller);
    // The blocked-unit lists of the elements the unit stands on.
    void joinBlockedLists(bool fromNext);
    // Every move asks; only a unit on a line's segments may be in such a list.
    void leaveBlockedLists() {
        if (!(flags_ & userStopped) && content_)
            leaveBlockedListsOfSegments();
    }
    // Turns the unit on its element to the orientation 0..3; false when it does not fit.
    bool turnTo(std::uint8_t orientation, EventCtl* controller);
    // Turns the unit by quarter turns, its angle with it, where its element has made room for
    // it; the observers of its conveying direction hear of it.
    void turnByQuarters(std::uint8_t quarters);
    // Turns the unit as turnByQuarters does, and the units it carries with it, theirs too,
    // unless the unit keeps its load's direction ("RotateMUs").
    void turnWithLoad(std::uint8_t quarters);
    // Asks the element for the unit's next move and installs it.
    void replan(EventCtl* controller);

    // Move events: the unit's single pending event, in the list or held outside it while its
    // station is halted (interrupted, or powering up or down).
    // A new event; a pending one of the same type, sender and time is kept instead, any other
    // pending or held one is dropped. Nothing without a controller.
    void scheduleEvent(EventCtl* controller, double delay, std::int32_t type, OLObject* sender,
                       bool first);
    // Installs the element's offer (null for none) by the same rule; without an offer a held
    // event goes in once the station works again.
    void setNextEvent(EventCtl* controller, EventRecord* offered);
    // The element's plan for the unit's next move; a vehicle adds its targets.
    virtual EventRecord* requestNextMove();
    // replan for a part whose element's plan is known to be its move step after the delay,
    // sent by the element: the plan is made without asking the element.
    void replanMoveStep(EventCtl& controller, double delay, OLObject* sender);
    // Node::startProcessing for a unit that is no vehicle and entered a node that starts its
    // units' work the common way: the plan goes in as setNextEvent puts it in.
    void startPlainProcessing(EventCtl& controller);
    // Cancels the pending event, or discards a held one. Inline: many callers find none.
    void cancelPendingEvent(EventCtl& controller) {
        if (nextEv_)
            dropPendingEvent(controller);
    }
    // The move out of the unit's place: a move step now, sent by the element (the unit's when
    // none), at the head of its time with `first`.
    virtual void startMove(EventCtl* controller, ProdElement* sender, bool first);
    // The move started by the blocker that releases the unit: sent by it when it is an element.
    void moveOn(EventCtl* controller, TolvaneObject* releaser, bool fromEvent) override;
    void onEvent(EventRecord& record, EventCtl& controller) override;
    // A dropped record that was the pending event is the unit's no longer: a reset clears the
    // event list without asking the units.
    void onEventRemoved(EventRecord& record) override;
    void simReset(EventCtl& controller) override;
    // simReset of a unit that a source made a moment ago and put on its place, which conveys
    // nothing: its constructor left the blocking entries, the motion, the finished time, the
    // way chosen and the direction as the reset leaves them, so only the times and the run's
    // flags are set. A unit whose node has something to reset takes the whole reset.
    void resetJustMade(EventCtl& controller);
    // The node's part of the reset, and of the start when the controller is initialized, for a
    // unit inserted somewhere that an observer moved on at once: what it carries starts its run,
    // while its own run state is the place's it went to.
    void startRunOfContents(EventCtl& controller);
    // The life of a unit just made, which has no motion record, begins at the controller's
    // time: its creation, its entry, its motion clock and a fresh statistics record start then.
    void beginLife(const EventCtl& controller);
    std::int32_t attributeStreamUnitNumber() const override { return no_; }
    // The start of the statistics: the record restarts now, a unit waiting for a station
    // counts as blocked from now.
    void resetStatistics(EventCtl& controller) override;
    // What is left of the unit's processing: 0 once finished, the delay of its pending move
    // step, else -1.
    double remainingProcessingTime() const;
    // The element takes the unit off: its registrations and its pending event go.
    void leaveElement();
    // The end of a move step: the unit is finished and passed on by its element, or waits at a
    // locked exit.
    void arrive(EventCtl& controller, EventRecord& record);
    // The unit stays at its exit, registered at the destination when one is given.
    // A vehicle of a train halts the members in front of it first and those behind it after.
    virtual void exitHandling(EventCtl& controller, TolvaneObject* destination,
                              bool withoutPosition);
    // The unit's element stopped working, or works again; `poweringOnly` when the station only
    // powers up or down.
    void beginWaiting(EventCtl& controller, bool poweringOnly);
    void endWaiting(EventCtl& controller, bool poweringOnly);
    // The station works again after a stop.
    void resumeAfterStop(EventCtl* controller);
    // The station freezes the unit it processes: the pending event's remaining delay times the
    // factor becomes the remaining time and the event goes. A held event only freezes while
    // the station is failed or paused and the unit has no remaining time yet.
    void pauseRemainingTime(EventCtl& controller, double factor);
    // A held event goes into the list at its remaining delay, one in the list is held.
    void reinsertRememberedEvent(EventCtl& controller);
    // When the unit is ready to leave: its finished time, else the time of its pending move
    // step (the delay of a held one), else the largest double.
    double exitTime() const;
    double finishedTime() const { return finishedTime_; }
    bool isFinished() const { return finishedTime_ >= 0; }
    // Not finished and not waiting: the station works on the unit.
    bool inProcess() const { return finishedTime_ < 0 && !(flags_ & waiting); }
    void setFinishedTime(double time);
    // Inline: many calls find the unit as asked.
    void setWaiting(bool on) {
        if (on != ((flags_ & waiting) != 0))
            changeWaiting(on);
    }
    // The unit whose arrival is being handled.
    static MatToken* arrivingUnit() { return arrivingUnit_; }
    // The station goes, or its frame, the deletion's root: when a unit in use is leaving it for
    // another station, whose entry told others, the root waits for the end of the unit's use.
    static void stationLeftGoes(const Node& station, TolvaneObject& root);
    // Names the unit and the station it leaves while it enters another. Inline: every move
    // from one station to the next passes.
    class Leaving {
    public:
        Leaving(MatToken& unit, const Node* station)
            : unit_(std::exchange(leavingUnit_, &unit)),
              station_(std::exchange(stationLeft_, station)) {}
        ~Leaving() {
            leavingUnit_ = unit_;
            stationLeft_ = station_;
        }
        Leaving(const Leaving&) = delete;
        Leaving& operator=(const Leaving&) = delete;

    private:
        MatToken* unit_;
        const Node* station_;
    };
    // A unit being made onto a station whose observers hear of it is in use and arrives there:
    // the station or frame that an observer deletes meanwhile goes once the making is over.
    class MadeWhileWatched {
    public:
        explicit MadeWhileWatched(MatToken& unit);
        ~MadeWhileWatched();
        MadeWhileWatched(const MadeWhileWatched&) = delete;
        MadeWhileWatched& operator=(const MadeWhileWatched&) = delete;

    private:
        MatToken& unit_;
        MatToken* previous_;
    };

    // Handlers of the events that a length-oriented element plans for the unit, each after
    // bringing the unit up to now. The unit ahead, whose segment is given, changed its motion.
    virtual void onUnitAheadMoved(PosSeg* aheadSegment, EventCtl* controller);
    // The rear left an element (type 5), or the front passed the end with the overhang kept
    // (25, `variant`); `keepRear`: the element now trailing is not told that the rear came on;
    // `exitControl`: the element left runs its exit control for the end of the exit.
    virtual void onSegmentEndPassed(EventCtl& controller, bool variant, bool keepRear,
                                    bool exitControl);
    // The unit reached the unit ahead, or the end of a buffer place.
    virtual void onCloseUp(EventCtl& controller);
    // The unit reached its target speed, or stands.
    virtual void onSpeedReached(EventCtl& controller);
    virtual void onStopReached(EventCtl& controller);
    // The picture of the state code (-1 to -14, the station's state pictures) where the unit's
    // icon shows its state; without such pictures, or drawn as its rectangle, the unit is drawn
    // again.
    virtual void showStateIcon(int code);
    // The booking point passed onto the next element; the normal variant snaps it onto the
    // boundary and lets the new element treat the entry.
    void onBookingPointPassed(EventCtl& controller, bool normal);
    // The front (27) or rear (28) passed a sensor, the event's sender.
    void onSensorPassed(EventRecord& record, EventCtl& controller);
    // The unit is taken off every element it lies on, as if it had passed through them all:
    // their exit and entrance controls for the ends of exits and entries run, the booking point
    // passes on to the leading element, each element sees the unit leave. Events made on the
    // way go again.
    void detachFromElements();
    // The element under the point at that distance behind the unit's front: an overhang beyond
    // the line's exit lies on none, one behind its entrance on the trailing segment's element.
    ProdElement* elementAtDistance(double distance) const;
    // "positionList": the table gets a row per segment, the station node with the segment's
    // rear and front positions, and a row for an overhang beyond an end of the line.
    void positionList(List& table);
    // From the unit's leading end to the near end of the unit ahead on the same element,
    // positive in the direction of travel.
    double gapTo(const MatToken& ahead) const;

    // Transfer
    // The pass-on of a finished unit by its element: into the destination that the move step's
    // sender names. True when the unit entered it.
    bool step(ProdElement& element, EventCtl& controller, EventRecord& record, bool finished);
    // Into the node (the place's station when only a place is given). A refusal lets the unit
    // wait at its exit, registered at the destination; a refused transfer (mode 1) marks it to
    // be released by a transfer.
    bool transferTo(EventCtl* controller, Node* destination, ProdElement* place, Node* pulling,
                    double position, bool unblock, int mode);
    // What transferTo found of the unit's leaving before it chose the destination.
    struct Departure {
        Node* source;        // the station node the unit leaves
        MatCarrier* leaving; // its carrier
        double unworked;     // processing time the unit will not work there; -1 when none
        bool forward;        // the unit leaves by its exit
        bool byTurn;         // a turn sends it back to a predecessor
    };
    // The rest of transferTo once the destination is known: its controls and capacity, then
    // the entry. The leaving's bookings up to the choice of destination are done.
    bool enterDestination(EventCtl* controller, Node& destination, ProdElement* place,
                          Node* pulling, double position, bool unblock, int mode,
                          const Departure& from);
    // The destination refused the unit coming from the station node `source`: it waits at its
    // exit registered there, or stops at or runs onto the line it heads for.
    void waitAtRefusingDestination(EventCtl* controller, Node& destination, ProdElement* place,
                                   double position, int mode, Node* source);
    // No destination takes the unit: it stops at the exit and waits for the unit holding the
    // exit, for a worker, or at the successors.
    void waitForDestination(EventCtl& controller, MatCarrier* leaving, bool forward);
    // Registers the unit at a station (a node stands for its carrier) and stamps the blocking
    // start time (0 without a controller).
    void registerAtStation(EventCtl* controller, TolvaneObject* station);
    // registerAtStation for a station known to be a node.
    void registerAtStation(EventCtl* controller, Node& station);
    // Releases the unit from its registrations when it was registered; false when not. Every
    // removal from a station asks, and most units were never registered: that test stays inline.
    bool tryLeave(bool inWaitingList) {
        return blockBegin_ != -1 && leaveRegistrations(inWaitingList);
    }
    // The element's hold check before a move starts; the registrations end.
    bool mayStart(ProdElement* destination);
    void clearBlockingEntries();
    bool hasRegistrations() const { return !blockedBy_.empty(); }
    // The units the unit carries, and theirs, hold no registrations any more.
    void clearContentsBlocking();
    // Does that when the unit's mark says its carried units must drop their registrations.
    void releaseBlocklistMarks();
    // The station node that holds the unit; a unit when the unit sits in a container.
    Node* containerNode() const;
    // The unit stops at the exit and waits.
    void stopAndHandOver(EventCtl& controller);
    // A unit stopped at a passive track, or on a conveyor that saves energy or does not
    // accumulate, restarts at its speed; any other unit remembers none.
    void rememberSpeedForRestart(double now);
    // At the end of its element the unit may choose its successor itself: true when it did
    // (it was moved on, `moved`, or it waits for a control it called). `noControl` keeps the
    // controls from being called. A unit leaves the choice to its element.
    virtual bool chooseSuccessor(ProdElement& exit, EventCtl& controller, bool& moved,
                                 bool noControl);
    // A unit going forwards without a destination waits for the successors of its station
    // that its exit strategy may choose: only behind the chosen exit where the strategy waits
    // for its choice, else at each, the last first. It counts as blocked from now unless its
    // element keeps it.
    void registerAtSuccessors(EventCtl* controller, bool forward);
    // A unit that workers carry away waits in its station's list for one, bound for the
    // station's target unless it has a destination of its own; the station's transport
    // importer asks for a worker. A target that is no workplace or station gives 9470.
    void requestWorker(EventCtl& controller, MatCarrier& station);
    // Forwards unless the unit runs against the element its leading segment lies on.
    bool movesForward() const;
    // The unit bound for a frame interface that chooses ahead and is free to choose settles
    // its exit through it now; once per stay in its station, so a repeated call does not
    // advance the interface's rule again.
    void chooseWayThrough(Interface& gate);
    // The interface through which the unit has chosen its way during this stay; none once it
    // left its station.
    Interface* wayChosenThrough() const;
    // The methods move, transfer and insert (mode as in transferTo): the destination is a node
    // or an element standing for its station, the position -1 for none. On a refused check the
    // answer is false with the message in `error`; one that names a station lies in the message
    // ring (ResMessage) and is to be taken before further messages are built.
    bool moveByMethod(int mode, TolvaneObject* destination, double position, EventCtl* controller,
                      const char*& error);
    // move, transfer and insert: the destination an object, the index of a successor or, for
    // move, a list of destinations, an optional position; the answer whether the unit moved,
    // or the check's message.
    bool accessMember(MemberAccess& request) override;
    std::unique_ptr<MemberList> memberTable() override;
    int memberKind(const ZYQ_TableStringEntry* name) override;
    std::int32_t memberId(const ZYQ_TableStringEntry* name) override;
    bool canAddUserAttribute(const ZYQ_TableStringEntry* name) override;
    // Whether the unit's member of that name has the value: objects and paths by the object
    // they name, basic values by value, others as the method language compares them.
    bool attributeEquals(const ZYQ_TableStringEntry* name, const TransientObject& value);

    // Units alive in the process.
    static std::int64_t liveCount() { return liveCount_; }
    // The unit whose move step runs; cleared when that unit is deleted.
    static MatToken* steppingUnit() { return steppingUnit_; }
    static void setSteppingUnit(MatToken* unit) { steppingUnit_ = unit; }
    // Set when a unit that accelerates itself is loaded or inserted.
    static bool accelerationInUse() { return accelerationInUse_; }
    // While set, a statistics reset also restarts the units' creation times.
    static bool resetCreationTimes() { return resetCreationTimes_; }
    static void setResetCreationTimes(bool on) { resetCreationTimes_ = on; }
    static void setAccelerationInUse(bool inUse) { accelerationInUse_ = inUse; }
    // The farthest distance that a unit keeps to the unit ahead, -1 while none keeps one;
    // raised by each unit that starts keeping one, forgotten when a run is initialised.
    static double farthestDistanceKept() { return farthestDistanceKept_; }
    static void keepDistance(double distance) {
        farthestDistanceKept_ = std::max(farthestDistanceKept_, distance);
    }
    static void forgetDistancesKept() { farthestDistanceKept_ = -1; }

protected:
    // The dimensions, booking points, Destination and vector-graphics settings this unit does
    // not own, from the unit it derives from; HeightWCont stays the unit's.
    void takeOriginSettings(Node& origin) override;
    // The body of a unit class's block: the unit's keys up to the closing brace, which is
    // consumed.
    int readBlockBody(ObjFileReader& reader);
    // The held event goes into the event list with the delay it kept.
    void releaseHeldEvent(EventCtl& controller);
    // The event controller of the frame or folder that holds the object; null when none.
    EventCtl* eventController() const;
    // Stopped: the user stops a unit on a line where it is and lets it go on.
    bool stoppedMember(MemberAccess& request);
    // The unit remembers no speed for a restart.
    void clearRestartSpeed();
    // halt for a unit at rest off the lines too, which only the motion hooks hear of.
    void haltEvenAtRest(EventCtl& controller, bool letCloseUp);

private:
    // What a unit made in a mode other than a derivation takes as its own from the template:
    // the own-value flags, the instance number of a numbered copy, the destination and the
    // vector graphics.
    void takeOwnValues(const MatToken& templateObject, int mode);
    // The constructor's work after the members: in line in both constructors, so that the
    // derivation's knows its mode and its template.
    [[gnu::always_inline]] inline void construct(MatToken* templateObject, int mode);
    // A unit made without a template: read from a file in copy mode, else owning every value.
    [[gnu::cold, gnu::noinline]] void startWithoutTemplate(int mode);
    // Any event but a plain move step, which includes a move step the general way makes;
    // inside onEvent's hold on the unit.
    void handleEvent(EventRecord& record, EventCtl& controller);
    void carrierChanged() override;
    // forgetRememberedSpeed's walk over the units standing behind a unit on the lines.
    void forgetRememberedSpeedBehind();
    // Before the entry of a move: the unit waits no more and leaves the lists it blocks.
    void leaveWaitsForEntry() {
        // Inline: most units that move are not waiting.
        if (flags_ & waiting)
            setWaiting(false);
        flags_ &= ~bmpd;
        leaveBlockedLists();
    }
    // After the entry of a move: its exit is handled no more and its position is current.
    void noteMoveMade() {
        flags_ &= ~(movedWithoutOutEvent | outHandled);
        flags_ |= posUpdated;
    }
    // enterDestination's body, inline in the file of transferTo, which calls it at every move.
    bool enterKnownDestination(EventCtl* controller, Node& destination, ProdElement* place,
                               Node* pulling, double position, bool unblock, int mode,
                               const Departure& from);
    void leaveBlockedListsOfSegments();
    // applyAnimationPositions for a unit with extras or a station of its own.
    void applyKeptAnimationPositions(const Network* frame, bool drop);
    // prepareDelete for a unit in use: the deletion's root waits for the end of its use.
    void holdBackDeletion(TolvaneObject& root);
    // The object, whose use is counted, goes at the end of the unit's last use (finishDelete),
    // or after the unit when it is destroyed then.
    void holdBack(NwObj& object);
    void letHeldBackGo();
    // Ends the uses of the objects held back that are still there, the last held first: one may
    // take others along, and the unit itself.
    static void letGo(std::vector<ObjLink*> held);
    // destroyNow for a unit with extras or a station of its own; the steps of every unit's.
    void destroyWithExtras();
    void destroyRest();
    // tryLeave for a unit with a blocking start time.
    bool leaveRegistrations(bool inWaitingList);
    // The angle follows a turn by the quarter turns (1: clockwise by a quarter).
    void turnAngleBy(int quarters);
    // The icon's placement at the angle and mirroring, its sizes kept; unchanged when it has
    // them already.
    void turnIcon(double target, bool targetMirrored);
    std::shared_ptr<MatTokenVectorGraphics> inheritedVectorGraphics() const;
    bool writeVectorGraphicsMember(std::int32_t id, std::uint8_t ownBit, MemberAccess& request);
    // With moving-unit animation on, the units it carries where it was drawn: by vector
    // graphics each in the middle of its place of the grid (none while the places are too small
    // to show them) or along a line as its way of laying them says, by its icon on the icon's
    // animation points.
    void drawCarriedUnits(const DrawRecord& record, const AnimationPosition& position);
    void drawUnitsAlongLine(const MatCarrier& load, const AnimationPosition& position,
                            DrawRecord& carried);
    // Where the record draws the unit in the frame, kept as its position there.
    AnimationPosition& storeAnimationPosition(Network& frame, const DrawRecord& record);
    // That area goes to the frame's pending repaint, and to its parent's for a section.
    void eraseAt(Network& frame, const AnimationPosition& position) const;
    struct LoadState;

    // The record to set motion values in, made now when the unit has none.
    LineMotion& ownMotion();
    // A value the unit without a record already reads leaves it without one.
    void setMotionValue(double LineMotion::*field, double value) {
        if (hasLineMotion() || value != LineMotion::resting.*field)
            ownMotion().*field = value;
    }
    // The update and the preview time become the time.
    void setClocks(const Clock& time) {
        lastT_ = time;
        if (hasLineMotion()) {
            LineMotion& record = ownMotion();
            record.previewRelative = time.relative;
            record.previewBase = time.base;
        }
    }
    // Only the preview time, or only the update time, changes. A unit without a motion record
    // makes one only when the two times come to differ.
    void setPreviewClock(const Clock& time);
    void setUpdateClockOnly(const Clock& time);
    // The unit stands: no speed, and with `noAcceleration` no acceleration either.
    void standStill(bool noAcceleration);
    // The unit drives itself where it stands.
    bool drivesItself() const;
    // The way the unit goes when it starts from rest.
    bool startsBackwards() const;
    // Neither end has fired a sensor.
    void clearSensorPositions();

    // The numbering of a class, made on first use.
    InstanceIndex& instanceIndex() {
        return extras_ && extras_->index ? *extras_->index : makeInstanceIndex();
    }
    InstanceIndex& makeInstanceIndex();
    // The numbering with every live unit in it, filled at the first need; null while the
    // class numbered none.
    InstanceIndex* filledIndex() const;
    // The derived units that the class numbers: live, numbered, not numbered copies.
    void forEachNumberedUnit(const std::function<void(MatToken&)>& visit) const;
    bool readUnitKeyword(ObjFileReader& reader, std::int32_t id);
    void writeUnitKeys(ObjFileWriter& writer);
    void releaseWorkerEvent();
    void checkSegmentChain();
    // Whether the unit's location is a container (folder, frame) that lists it as a child.
    bool listedByLocation();
    void takeInheritedDimensions();
    void convertOlderBookingPoints();
    double ownDimensionInOrigins(double TokenMeasurements::*dimension, Flag own) const;
    void detachDerivedUnits();
    struct Dimension;
    // The origin's value of a field the unit returns to inheritance; false without a unit
    // origin, when the unit keeps the field as its own.
    bool inheritedValue(const Dimension& dimension, double& value) const;
    struct DimensionsPageRow;
    static const DimensionsPageRow dimensionsPageRows[3];
    void fillDimensionsPage(MatTokenDimensionsPage& page) const;
    static void showDimensionsPageRow(MatTokenDimensionsPage& page, const DimensionsPageRow& row,
                                      double extent, bool ownExtent, double fraction,
                                      bool ownPoint);
    // The page's fields take the measures of the unit's 3D graphics, when the 3D view has any.
    void showDimensionsFrom3D(MatTokenDimensionsPage& page);
    void applyDimensionsPage(MatTokenDimensionsPage& page);
    void fillDialog(MatTokenDialogPages& pages);
    void applyDialog(MatTokenDialogPages& pages);
    void applyVectorGraphicsSwitch(MatTokenVectorGraphicsPage& page);
    bool changeDimension(const Dimension& dimension, double value, double current, bool own,
                         int mode, Refusal& refusal);
    bool dimensionFits(const Dimension& dimension, double value, double old, int mode,
                       Refusal& refusal);
    bool fitsAlong(const Dimension& dimension, double value, double old, int mode,
                   Refusal& refusal);
    void applyDimension(const Dimension& dimension, double value, double old, int mode);
    bool changeBookingPoint(const Dimension& point, double value, double current, bool own,
                            Refusal& refusal);
    bool bookingPointFits(const Dimension& point, double fraction, Refusal& refusal);
    void applyBookingPoint(const Dimension& point, double value);
    // Where the single segment of a unit lying along one element would lie with the new extent;
    // false when it would leave its element or run into a neighbour.
    bool layOnSegment(double value, double old, int mode, double& front, double& rear) const;
    void restack();
    // Most units lie in no stack: the test stays in line.
    void unlinkFromStack() {
        if (stackIfAny()) [[unlikely]]
            unlinkStackLink();
    }
    [[gnu::cold]] void unlinkStackLink();
    struct StackLink;
    StackLink& stackLink();
    // Gives the link back once the unit lies alone on the floor.
    void dropBareStackLink();
    // The units ahead head towards the element's exit end on this segment.
    bool headsToExit(const PosSeg& segment) const;
    // Every element the unit lies on books its station's state and hears that the unit
    // stopped, or moves again.
    void tellElementsStopped(EventCtl* controller, bool stoppedNow);
    void beginStanding(EventCtl* controller, bool& wakeBehind);
    // A speed or acceleration change asked to let the units behind move up: a unit alone, or
    // the last member of its train, wakes them.
    void wakeUnitBehindAsLast(EventCtl* controller);
    bool stationHalted(bool countPowering) const;
    void notifyRow(MemberRow row);
    // Every change of the finished time or the waiting bit passes here, so that the element
    // the unit lies on keeps its count of the units in process.
    void assignFinishedTime(double time);
    // Only the places of a grid, which are stacks, count their units' progress: every other
    // element is spared the call, asked inline as units are placed and start or stop waiting.
    void progressChanged() {
        if (prod_ && prod_->isGridPlace())
            stackProgressChanged();
    }
    void stackProgressChanged();
    void setCollided(EventCtl& controller);
    // The unit moves by a distance in its direction of travel.
    void moveAlong(double distance, EventCtl& controller);
    // A leading end less than the tolerance short of its element's end is moved onto it.
    // Inline: a unit off the lines, as most are at their steps, has no leading end.
    void snapToElementEnd(EventCtl& controller) {
        if (content_)
            snapLeadingEnd(controller);
    }
    void snapLeadingEnd(EventCtl& controller);
    // cancelPendingEvent and setWaiting once they have something to do.
    void dropPendingEvent(EventCtl& controller);
    void changeWaiting(bool on);
    // Whether the segment runs against the unit's direction of travel.
    bool runsAgainst(const PosSeg& segment) const;
    // The booking point passes from its segment onto the next one in the direction of travel.
    void passBookingPoint(EventCtl* controller, PosSeg& next, bool treatEntry);
    // Acceleration after a reached speed: the target one, or none for a unit that does not
    // accelerate itself, which keeps the units behind moving meanwhile.
    void settleAcceleration(EventCtl& controller);
    // The next segment from the given one towards the leading end; null at the leading one.
    PosSeg* towardsLeading(const PosSeg& segment) const;
    // The coordinate of the unit's leading end on its element.
    double leadingEndCoordinate() const;
    // A new event of the type is held rather than inserted.
    bool holdsNewEvent(std::int32_t type, bool countPowering) const;
    // The replacement rule: true when the pending event matches and stays; otherwise it is
    // dropped.
    bool keepsPendingEvent(EventCtl& controller, double delay, std::int32_t type,
                           const OLObject* sender);
    void installEvent(EventCtl& controller, EventRecord* record, bool held, bool first);
    // An offer that no pending event keeps out: held while the station is halted.
    void installOffered(EventCtl& controller, EventRecord* offered);
    // The speed a pending speed event (48) or stop event (49) waits for is there already.
    bool driveTargetReached(EventCtl& controller);
    // Whether the unit's pending event is a move step due at the controller's time.
    bool moveStepDueNow(const EventCtl* controller) const;
    // A finished unit handled at its exit off the lines takes no move step its element plans.
    bool dropsMoveStep() const { return finishedTime_ != -1 && (flags_ & outHandled) && !content_; }
    bool moveMember(std::int32_t id, MemberAccess& request);
    // Why the method of the mode may not move the unit, wherever it is sent: a member of a
    // tugger train other than the first one at its exit, a mounting part that its assembly
    // station deletes. None when it may.
    const char* refusalOfUnitMove(int mode, EventCtl* controller) const;
    // moveByMethod once the unit may be moved, with the position given, if any.
    bool moveByMethodTo(int mode, TolvaneObject* destination, std::optional<double> position,
                        EventCtl* controller, const char*& error);
    // moveByMethodTo the successor of the unit's station at the 1-based index, against the
    // unit's direction the predecessor; on a lane of a two-lane track the lane's way out of that
    // number. A connector there that leads to no node now, through a frame interface, has the
    // unit wait at the interface.
    bool moveToSuccessorAt(int mode, std::int32_t index, std::optional<double> position,
                           EventCtl* controller, const char*& error);
    // move to a list of destinations, each a node or a place or element standing for its
    // station: the first that takes the unit now gets it; when none does, the unit waits at
    // its exit registered at each of them. The other modes take no list.
    bool moveToListed(int mode, const List* destinations, std::optional<double> position,
                      EventCtl* controller, const char*& error);
    // A method's move that finds no destination to take the unit now: the unit stops at its
    // exit, without the registrations it held, and the caller registers it where it waits.
    // False without a controller, or with the message in `error` when the unit may not wait so.
    bool stopForMethodMove(int mode, std::optional<double> position, EventCtl* controller,
                           const char*& error);
    // The stopped unit waits at the frame interface at the far end of the station's connector:
    // behind it where the connector leaves the station, before it where it comes to the station.
    void waitAtInterface(EventCtl& controller, Node& station, NwArc& connector);
    // A method's move without a destination: the unit asks for a worker where its station's
    // units wait for workers (requestWorkerByMethod), else it goes where its station's exit
    // strategy sends it, as when it leaves by itself. Whether it was moved or taken at once.
    bool moveWithoutDestination(int mode, EventCtl& controller, const char*& error);
    // A unit of a station whose units workers carry away is ready to leave and asks for a
    // worker. Whether a worker took it at once: only a unit at rest is put onto the worker that
    // comes for it now.
    bool requestWorkerByMethod(EventCtl& controller);
    // create: a new unit made from this one, put into the destination; void when it refuses.
    bool createMember(MemberAccess& request);
    // outIn: the unit leaves its station after the given time, or a finished one is processed
    // once more.
    bool outInMember(MemberAccess& request);
    bool readMember(std::int32_t id, MemberAccess& request);
    bool writeMember(std::int32_t id, MemberAccess& request);
    bool endMember(std::int32_t id, MemberAccess& request);
    bool setLengthMember(MemberAccess& request);
    bool deleteMember(MemberAccess& request);
    bool destinationMember(MemberAccess& request);
    bool statisticsMember(std::int32_t id, MemberAccess& request);
    // A booking point given in length units as the fraction of its dimension; 0 for none.
    static double fractionOf(double value, double dimension);
    // Sets the relative booking point that the member names, or leaves the refusal.
    void writeBookingPoint(std::int32_t relativeMember, double fraction, MemberAccess& request);
    // The Destination and the derivatives that inherit it are told of a new one.
    void handDestinationDown();
    // The figures the statistics members read; false without statistics.
    bool currentFigures(UnitStatistics& figures) const;
    // initStat: the statistics restart now, a class's and those of its direct derivatives;
    // with Reset true their creation times too.
    bool initStatMember(MemberAccess& request);
    // The node and every container above it that is a unit get clearBlocklistFlag.
    static void markContainerChain(NwObj* node);
    // A refused unit with its leading part on the line, or heading for a position on it, is
    // still running onto it; one whose trailing end lies on it, or that is not on it, is not.
    bool isRunningOnto(const ProdElement& line, double position) const;
    // Only a unit on its way through an interface has chosen one: the test stays in line.
    void forgetWayChosen() {
        if (extras_ && extras_->wayChosen) [[unlikely]]
            dropWayChosen();
    }
    [[gnu::cold]] void dropWayChosen();
    // The station's predecessor whose turn it is, where a unit going backwards goes.
    static Node* predecessorInTurn(const MatCarrier* station);
    // Queues the destination station's Unblock Control when it has one and the destination
    // could take the unit; the unit then waits for the control's choice. `station` is the
    // destination's carrier.
    bool callUnblockControl(EventCtl* controller, Node& destination, MatCarrier* station,
                            ProdElement* place);
    // Every accumulating conveyor under the unit that keeps a gap plans its speed anew.
    void rescheduleGapConveyors(EventCtl* controller);
    void advanceBy(const Clock& time, MatToken* leading, bool preview);
    // The position update of a unit on lines or not at now.
    void bringPositionTo(const Clock& now, bool preview);
    // The position update of a unit that has something to bring on: on lines, or behind now.
    void advancePositionTo(const Clock& now, bool preview);
    bool trailingElementAccumulates() const;
    template <class Visit> void forEachSegmentFromTrailing(Visit visit) const;

    static std::int64_t liveCount_;
    static MatToken* steppingUnit_;
    static MatToken* arrivingUnit_;
    // The unit entering another station and the station it leaves, while it enters. Hidden
    // within the library, which alone asks: every move sets them, and an exported variable
    // would be reached through a table.
    [[gnu::visibility("hidden")]] static MatToken* leavingUnit_;
    [[gnu::visibility("hidden")]] static const Node* stationLeft_;
    static bool accelerationInUse_;
    static double farthestDistanceKept_;
    static bool resetCreationTimes_;

    // The statistics record once made (owned); until then the start of the deferred one, -1
    // while statistics are off. Most units never make theirs, and none needs both.
    union StatisticsSlot {
        UnitStatistics* record;
        double deferredStart;
    };
    UnitStatistics* madeRecord() const { return statisticsMade_ ? statistics_.record : nullptr; }
    // bookStatisticsUpTo once booksStatisticsAt answered true.
    UnitStatistics& bookRecordUpTo(const EventCtl& controller);
    // The unit owns the record from now on.
    void takeStatistics(UnitStatistics* record);
    // Deletes a made record; statistics are then off.
    void dropStatistics();
    // Where the unit lies in a stack of several: made when it lies on another unit, under one
    // or above the floor, as most units never do.
    struct StackLink {
        MatToken* above = nullptr;
        MatToken* below = nullptr;
        double z = 0;

        // Pooled: units stacked on one another take one at every entry.
        static void* operator new(std::size_t size);
        static void operator delete(void* link);
        static BlockPool& pool();
    };
    // What few units need, made at the first of it: a model holds millions of units that need
    // none of it. Each part is made when first needed.
    struct Extras {
        // Out of line: a unit that goes rarely has the record, and its parts' teardown would
        // otherwise fill the destructor of every unit.
        [[gnu::cold, gnu::noinline]] ~Extras();
        // Grows by one entry for each frame the unit is first drawn in by its vector graphics.
        std::unique_ptr<std::vector<AnimationPosition>> animationPositions;
        // A class's numbering, made when it first numbers a unit or reads its next number.
        std::unique_ptr<InstanceIndex> index;
        std::unique_ptr<StackLink> stack;
        // Object numbers read, until relocation.
        std::unique_ptr<LoadState> load;
        // Turned by turning elements.
        double angle = 0;
        // -1 while the unit has none.
        double heightWithContent = -1;
        // The interface a unit on a carrier chose its exit through ahead of leaving.
        ObjLink* wayChosen = nullptr;
        // Links to the objects that go after the unit's last use (holdBack).
        std::vector<ObjLink*> heldBack;
    };
    // The values of a unit without the record.
    static const Extras noExtras;
    Extras& extras();
    const Extras& extrasOrNone() const { return extras_ ? *extras_ : noExtras; }
    // Makes the record only for a value other than the one without it.
    void setExtraValue(double Extras::*field, double value) {
        if (extras_ || value != noExtras.*field)
            extras().*field = value;
    }
    // The template's values of the record, for a unit made without one.
    [[gnu::cold, gnu::noinline]] void takeExtraValues(const Extras& from);
    // Gives the record back once every part of it is gone.
    void dropEmptyExtras();
    // The links the record holds to other objects and units are dropped as the unit goes.
    [[gnu::cold, gnu::noinline]] void forgetExtraLinks();
    InstanceIndex* indexIfAny() const { return extras_ ? extras_->index.get() : nullptr; }
    StackLink* stackIfAny() const { return extras_ ? extras_->stack.get() : nullptr; }
    LoadState* loadIfAny() const { return extras_ ? extras_->load.get() : nullptr; }
    std::vector<AnimationPosition>* animationPositionsIfAny() const {
        return extras_ ? extras_->animationPositions.get() : nullptr;
    }

    // The fields lie so that a move reads the fewest lines of the unit's block (see operator
    // new): a move reads the unit's first line, its fields from flags_ on, and the link behind
    // the unit. The seldom read fields fill the line of the node's last fields, and the rest of
    // the last line before the link.
    // Owned while ownDestination is set, else the class's.
    PathVar* destination_ = nullptr;
    std::int32_t no_ = 0;
    std::uint32_t indexSlot_ = noIndexSlot;

    std::uint32_t flags_ = 0;
    bool movingBackwards_ = false;
    bool useAcc_ = false;
    std::uint8_t currentOrientation_ = 0;
    // Which of the two the statistics slot holds.
    bool statisticsMade_ = false;
    PosSeg* content_ = nullptr;
    PosSeg* bookPos_ = nullptr;
    ProdElement* prod_ = nullptr;
    // The unit's own record once a value first differs from the resting one; until then the
    // shared resting values, read without a test.
    const LineMotion* motion_ = &LineMotion::resting;
    Clock lastT_;
    EventRecord* nextEv_ = nullptr;
    double entryTime_ = 0;
    double finishedTime_ = -1;
    double rememberedSpeedTime_ = -1;
    double remainingTime_ = -1;
    double blockBegin_ = -1;
    BlockedByList blockedBy_;
    double creationTime_ = 0;
    StatisticsSlot statistics_{.deferredStart = -1};
    // The object that pulls the unit; anonymousPuller when it is unknown.
    TolvaneObject* beingPulled_ = nullptr;
    std::unique_ptr<Extras> extras_;

    // Shared with the class until the unit changes a measure.
    CopyOnWrite<TokenMeasurements> measures_;
    // Shared with the class until the unit owns its settings (ownVectorgraphic); none while
    // the unit is drawn by its icon.
    std::shared_ptr<MatTokenVectorGraphics> vectorGraphics_;
    // The node the unit last left (member PreviousLocation); set at every exit, so kept here
    // rather than in the record. The unit's block has room for it in its last line.
    ObjLink* previousLocation_ = nullptr;
};
