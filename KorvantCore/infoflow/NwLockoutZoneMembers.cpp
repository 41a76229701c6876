// The lockout zone's members and its keyword block.
#include "KorvantCore/carriers/MatCarrier.h"
#include "KorvantCore/infoflow/LockoutZoneList.h"
#include "KorvantCore/infoflow/NwLockoutZone.h"
#include "KorvantCore/lists/List.h"
#include "KorvantCore/lists/ObjectColumn.h"
#include "KorvantCore/objects/Node.h"
#include "KorvantCore/registry/ClassKeywords.h"
#include "KorvantCore/registry/DataType.h"
#include "KorvantCore/registry/MemberList.h"
#include "KorvantCore/registry/MemberRows.h"
#include "KorvantCore/script/ArrayElement.h"
#include "KorvantCore/script/MemberAccess.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/ObjFileReader.h"
#include "KorvantCore/startup/ObjFileWriter.h"
#include "KorvantCore/util/NameCompare.h"
#include "KorvantCore/util/PathVar.h"

#include <string_view>

namespace NwLockoutZoneMember {
// The order of the ids carries meaning: accessOwnMember refuses a write to any id from
// statStoppedCount (7) upwards. Objects (15) is writable although it lies above that limit,
// because its write is answered before the test. A new writable member belongs before
// statStoppedCount, or needs its own early branch as Objects has.
enum Id : std::int32_t {
    active = 1,
    stopped = NwLockoutZone::stoppedMemberId,
    stopMode,
    addObject,
    stopCtrl,
    resumeCtrl,
    statStoppedCount,
    statStoppedMu,
    statStoppedDelta,
    statStoppedTime,
    statStoppedIntervalMu,
    statStoppedIntervalDelta,
    statStoppedIntervalTime,
    statStoppedPortion,
    objects,
    getObjects,
    setObjects,
};
using namespace MemberRows;

// clang-format off
constinit const MemberRow rows[] = {
    member(active, "Active", english, dtBoolean).writable(),
    member(active, "Aktiv", german, dtBoolean).writable(),
    member(stopped, "Stopped", english, dtBoolean).writable(),
    member(stopped, "Angehalten", german, dtBoolean).writable(),
    member(stopMode, "StopMode", english, dtString).writable(),
    member(stopMode, "Anhaltemodus", german, dtString).writable(),
    member(addObject, "addObject", english, dtBoolean).method().args({dtObjectPath}, 1).help("Object:path"),
    member(addObject, "fügeObjektHinzu", german, dtBoolean).method().args({dtObjectPath}, 1).help("Objekt:path"),
    member(stopCtrl, "StopCtrl", english, dtMethod).writable(),
    member(stopCtrl, "AnhalteSt", german, dtMethod).writable(),
    member(resumeCtrl, "ResumeCtrl", english, dtMethod).writable(),
    member(resumeCtrl, "WiederaufnahmeSt", german, dtMethod).writable(),
    member(statStoppedCount, "StatStoppedCount", english, dtInteger).in(categoryStatistics),
    member(statStoppedCount, "StatAngehaltenAnzahl", german, dtInteger).in(categoryStatistics),
    member(statStoppedMu, "StatStoppedMu", english, dtTime).in(categoryStatistics),
    member(statStoppedMu, "StatAngehaltenMu", german, dtTime).in(categoryStatistics),
    member(statStoppedMu, "StatStoppedDurationMu", outdated, dtTime).in(categoryStatistics),
    member(statStoppedDelta, "StatStoppedDelta", english, dtTime).in(categoryStatistics),
    member(statStoppedDelta, "StatAngehaltenDelta", german, dtTime).in(categoryStatistics),
    member(statStoppedDelta, "StatStoppedDurationDelta", outdated, dtTime).in(categoryStatistics),
    member(statStoppedTime, "StatStoppedTime", english, dtTime).in(categoryStatistics),
    member(statStoppedTime, "StatAngehaltenZeit", german, dtTime).in(categoryStatistics),
    member(statStoppedTime, "StatStoppedDurationSum", outdated, dtTime).in(categoryStatistics),
    member(statStoppedIntervalMu, "StatStoppedIntervalMu", english, dtTime).in(categoryStatistics),
    member(statStoppedIntervalMu, "StatAngehaltenAbstandMu", german, dtTime).in(categoryStatistics),
    member(statStoppedIntervalDelta, "StatStoppedIntervalDelta", english, dtTime).in(categoryStatistics),
    member(statStoppedIntervalDelta, "StatAngehaltenAbstandDelta", german, dtTime).in(categoryStatistics),
    member(statStoppedIntervalTime, "StatStoppedIntervalTime", english, dtTime).in(categoryStatistics),
    member(statStoppedIntervalTime, "StatAngehaltenAbstandTime", german, dtTime).in(categoryStatistics),
    member(statStoppedPortion, "StatStoppedPortion", english, dtReal).in(categoryStatistics),
    member(statStoppedPortion, "StatAngehaltenAnteil", german, dtReal).in(categoryStatistics),
    member(objects, "Objects", english, dtArray).writable(),
    member(objects, "Objekte", german, dtArray).writable(),
    member(getObjects, "getObjects", outdated, dtVoid).method().args({dtList}, 1),
    member(getObjects, "holeObjekte", outdated, dtVoid).method().args({dtList}, 1),
    member(setObjects, "setObjects", outdated, dtVoid).method().args({dtList}, 1),
    member(setObjects, "setzeObjekte", outdated, dtVoid).method().args({dtList}, 1),
    endOfRows(NwLockoutZone::members),
};
// clang-format on

// The names of the two stop modes.
constexpr std::uint32_t modeNames[] = {405, 406};
} // namespace NwLockoutZoneMember

// The rows end with a reference to this table and the table points back to the rows. Both are
// constinit, so the pair is complete before any constructor of a static object runs, and the order
// in which source files are initialised doesn't matter to it.
constinit MemberTable NwLockoutZone::members("NwLockoutZone", NwLockoutZoneMember::rows);

// Takes the mode as 1 or 2, not as an index. Any value other than 2 gives the name of mode 1, so
// the lookup can't run past the two names.
const char* NwLockoutZone::stopModeName(std::int32_t mode) {
    return ClassKeywords::text(NwLockoutZoneMember::modeNames[mode == 2 ? 1 : 0]);
}

std::unique_ptr<MemberList> NwLockoutZone::memberTable() {
    return members.collectVisibleMembers(NwIcon::memberTable());
}

int NwLockoutZone::memberKind(const ZYQ_TableStringEntry* name) {
    return members.memberKindOr(name, [&] { return NwIcon::memberKind(name); });
}

std::int32_t NwLockoutZone::memberId(const ZYQ_TableStringEntry* name) {
    return members.memberIdOr(name, classNumber, [&] { return NwIcon::memberId(name); });
}

bool NwLockoutZone::canAddUserAttribute(const ZYQ_TableStringEntry* name) {
    return members.allowsUserAttribute(name, [&] { return NwIcon::canAddUserAttribute(name); });
}

// The first callback serves the ids of the zone's own rows, the second hands the request on to
// NwIcon. A member added to the rows also needs a branch in accessOwnMember, which otherwise ends
// in its last default and returns false.
bool NwLockoutZone::accessMember(MemberAccess& request) {
    return members.accessMember(
        request, [&](std::int32_t id) { return accessOwnMember(id, request); },
        [&] { return NwIcon::accessMember(request); });
}

// Serves reads, writes and calls of the zone's own members. True means the request was answered,
// even when the answer is an error placed in the result; false is left for a write to a statistic
// and for an id without a branch. The order matters: the list members come first, then the bar on
// writing statistics, then the settings, and the statistics last.
bool NwLockoutZone::accessOwnMember(std::int32_t id, MemberAccess& request) {
    namespace M = NwLockoutZoneMember;
    TransientObject& result = *request.result;
    const bool write = request.mode == MemberAccess::assignment;
    if (id == M::getObjects || id == M::setObjects) {
        exchangeObjects(id == M::setObjects,
                        *static_cast<List*>(request.arguments[0]->getPointer()), result);
        return true;
    }
    // An element index of 0 or more means that a script assigned to one position of the array; a
    // negative one means that the whole array was assigned. The two differ in strictness: a single
    // element must name an existing object, while a whole array may hold paths that name nothing
    // yet.
    if (id == M::objects && write) {
        if (request.element >= 0)
            writeObject(*request.assigned, request.element, result);
        else
            writeObjects(*request.assigned, result);
        return true;
    }
    if (id == M::objects) {
        request.ownership = (marks_ & ownMembers) ? 1 : 0;
        std::vector<NwObj*> listed;
        // Reading isn't free of effects: memberNode registers an object that a path has come to
        // name since the last look, and a stopped zone then stops it. A member that names nothing
        // still gets its place in the array, so position i of the array is entry i of members_,
        // which writeObject relies on.
        for (Member& member : members_)
            listed.push_back(memberNode(member));
        result.setObjectArray(listed.data(), static_cast<std::int32_t>(listed.size()));
        return true;
    }
    // The statistics are read only.
    if (write && id >= M::statStoppedCount)
        return false;
    auto time = [&](double value) { result.setTime(value); };
    switch (id) {
    case M::active:
        if (!write) {
            result.setBoolean(active_);
            request.ownership = (marks_ & ownActive) ? 1 : 0;
        } else if (request.assigned->getKind() != TransientObject::kindBoolean) {
            result.setErrorId(incompatibleMessage);
        } else {
            setActive(request.assigned->getBoolean());
        }
        return true;
    // Reading and writing aren't symmetrical. A read is true while any request is in force, a
    // member's or the user's, but a write changes the user's request alone. With one failed member
    // and the user's stop the count is 2; writing false takes it to 1, and the attribute still
    // reads true.
    case M::stopped:
        if (!write)
            result.setBoolean(stopCount_ > 0);
        else if (request.assigned->getKind() != TransientObject::kindBoolean)
            result.setErrorId(incompatibleMessage);
        else
            setStoppedByUser(request.assigned->getBoolean());
        return true;
    case M::stopMode: {
        if (!write) {
            // The index needs stopMode_ to be 1 or 2. readFrom turns any other number in a file
            // into 1, and setStopMode refuses other modes, so a new way of setting the mode has to
            // keep that range too.
            result.setString(ClassKeywords::text(M::modeNames[stopMode_ - 1]));
            request.ownership = (marks_ & ownStopMode) ? 1 : 0;
            return true;
        }
        const char* name = request.assigned->getKind() == TransientObject::kindString
                               ? request.assigned->getString()
                               : nullptr;
        // Stays 0 when the value isn't a string or matches neither name, and setStopMode refuses
        // 0, so both cases end in the same incompatible message without a test of their own. Names
        // are compared without regard to case.
        std::int32_t mode = 0;
        for (std::int32_t i = 0; i < 2 && name; ++i)
            if (compareNamesNoCase(ClassKeywords::text(M::modeNames[i]), name) == 0)
                mode = i + 1;
        if (!setStopMode(mode))
            result.setErrorId(incompatibleMessage);
        return true;
    }
    // The result has three outcomes: true for a path added, false for one already listed, and an
    // error with the path's text for one refused. A repeated path is therefore no error to the
    // calling script.
    case M::addObject: {
        PathVar path;
        if (request.argumentCount > 0)
            request.arguments[0]->storeInPathVar(path);
        bool added = false;
        if (const std::uint32_t message = addObject(path, added)) {
            const std::string text = path.getPath().value_or("");
            result.setErrorIdString(message, text.c_str());
        } else {
            result.setBoolean(added);
        }
        return true;
    }
    case M::stopCtrl:
    case M::resumeCtrl: {
        // A reference to the pointer field, not a copy of the pointer, so that one branch serves
        // both controls and assignPath works on the zone's own field.
        PathVar*& control = id == M::stopCtrl ? stopControl_ : resumeControl_;
        const std::uint32_t mark = id == M::stopCtrl ? ownStopControl : ownResumeControl;
        if (!write) {
            result.setObjectFromPath(control, location());
            request.ownership = (marks_ & mark) ? 1 : 0;
            return true;
        }
        bool ownPath = true;
        MemberAccess::assignPath(request, control, ownPath);
        // Each write makes the control the zone's own, even when the path is the same as before.
        // The mark is set before the derivatives are updated, so that they are updated from a zone
        // whose control already counts as its own.
        marks_ |= mark;
        propagateToDerivatives();
        return true;
    }
    default:
        break;
    }
    // One record is taken for whichever statistic is asked for, with the stop or interval still
    // running counted up to the controller's time. A stop begun at second 100 and read at second
    // 130 thus already adds 30 seconds to the sum of stop times. The stored statistics_ isn't what
    // the branches below read.
    const Statistics record = statisticsNow();
    switch (id) {
    case M::statStoppedCount:
        result.setInteger(record.stopCount);
        return true;
    case M::statStoppedMu:
        time(record.meanStop());
        return true;
    case M::statStoppedDelta:
        time(record.stopDeviation());
        return true;
    case M::statStoppedTime:
        time(record.timeSum);
        return true;
    case M::statStoppedIntervalMu:
        time(record.meanInterval());
        return true;
    case M::statStoppedIntervalDelta:
        time(record.intervalDeviation());
        return true;
    case M::statStoppedIntervalTime:
        time(record.intervalSum);
        return true;
    case M::statStoppedPortion:
        result.setNumber(TransientObject::kindReal, record.stoppedPortion(now()));
        return true;
    default:
        return false;
    }
}

// Turns one array element into a path without checking that the path names anything; the callers
// decide that. For a kind other than path, string or object it returns false and leaves the path
// as it was.
bool NwLockoutZone::pathOfElement(const TransientObject& element, PathVar& path) {
    switch (element.getKind()) {
    case TransientObject::kindPathVar:
        path = *element.getPathVar();
        return true;
    case TransientObject::kindString:
    case TransientObject::kindObject:
        path.assignValue(element);
        return true;
    default:
        return false;
    }
}

// Works in two passes with different outcomes on error. All elements become paths first, so an
// element of a wrong kind, as the 5 in [A, 5, B], leaves the members unchanged. Only then does
// replaceMembers run: for [A, X, B] with X an object that no zone can control, A alone becomes the
// member and the message names X.
void NwLockoutZone::writeObjects(const TransientObject& value, TransientObject& result) {
    std::vector<PathVar> paths(static_cast<std::size_t>(value.elementCount()));
    TransientObject element;
    for (std::int32_t i = 0; i < value.elementCount(); ++i) {
        ArrayElement::read(value, i, element);
        if (!pathOfElement(element, paths[i])) {
            result.setErrorId(incompatibleMessage);
            return;
        }
    }
    std::string refused;
    if (const std::uint32_t message = replaceMembers(paths, refused))
        result.setErrorIdString(message, refused.c_str());
}

// The value is the whole array, of which only the element at the position is used. The change is
// made by rebuilding the full list of paths and passing it to replaceMembers, so its rules hold
// here too: if the new path repeats one at another position, the list gets shorter, as A, B, C
// with A written to position 2 becomes A, B.
void NwLockoutZone::writeObject(const TransientObject& value, std::int32_t position,
                                TransientObject& result) {
    // The position counts from 0 and must lie within both the array and the member list, since an
    // element write replaces a member and can't append one. With three members, positions 0 to 2
    // pass and 3 is out of range. The caller sends only positions of 0 or more.
    if (position >= value.elementCount() || static_cast<std::size_t>(position) >= members_.size()) {
        result.setOutOfRangeError();
        return;
    }
    TransientObject element;
    ArrayElement::read(value, position, element);
    PathVar path;
    if (!pathOfElement(element, path)) {
        result.setErrorId(incompatibleMessage);
        return;
    }
    // Stricter than replaceMembers, which takes a path that names nothing yet: here the path must
    // name a controllable object now. The test stands before the list is rebuilt, so a refused
    // element leaves the members untouched.
    if (!controllable(path)) {
        // An object is named by its place in the model, a path naming nothing as it reads.
        const NwObj* object = path.resolveObject(location());
        const std::string text = (object ? object->getPath() : path.getPath()).value_or("");
        result.setErrorIdString(uncontrollableMessage, text.c_str());
        return;
    }
    // The other members keep their paths, those that name nothing yet included, which the
    // array read from the zone holds as void.
    std::vector<PathVar> paths;
    paths.reserve(members_.size());
    for (const Member& member : members_)
        paths.push_back(*member.path);
    // Replaced in the copy of the paths, not in members_: replaceMembers has to see the old
    // entries in order to let go of members that leave the list.
    paths[static_cast<std::size_t>(position)] = path;
    std::string refused;
    if (const std::uint32_t message = replaceMembers(paths, refused))
        result.setErrorIdString(message, refused.c_str());
}

void NwLockoutZone::exchangeObjects(bool set, List& list, TransientObject& result) {
    if (set) {
        std::string refused;
        if (const std::uint32_t message = replaceMembers(ObjectColumn::read(list), refused))
            result.setErrorIdString(message, refused.c_str());
        return;
    }
    // Done before the column is written, so that it clears what the list held earlier and not the
    // new entries.
    MatCarrier::clearUnitTable(list);
    ObjectColumn::write(list, members_.size(), [&](std::size_t i) {
        Member& member = members_[i];
        PathVar path;
        // A member whose object is found is written as the path to that object, any other with its
        // path as stored. The row is thus never lost, and a list filled by getObjects can be given
        // back to setObjects with the unresolved members still in it.
        if (Node* node = memberNode(member))
            path.assignObject(node);
        else
            path = *member.path;
        return path;
    });
}

// Model file

namespace {
// Files up to this version could list one path twice in a zone.
constexpr std::int64_t lastVersionListingPathsTwice = 14000002;
// Files before this version could give a member an object that its path no longer names.
constexpr std::int64_t firstVersionNamingMembersByPath = 15000000;

// The "LZStat" block's keys, in the order they are written.
constexpr std::string_view zoneStatKeys[] = {
    "statStopStart",         "statStopCount",       "statStopTimeBegin",
    "statStopTimeSum",       "statStopTimeSquare",  "statStopLastEndTime",
    "statStopIntervalCount", "statStopIntervalSum", "statStopIntervalSquare"};
} // namespace

// Writes a setting only when its mark says it is the zone's own; an inherited one is left to the
// origin. readFrom sets the matching mark when it meets the keyword, so the presence of a keyword
// carries as much as its value.
bool NwLockoutZone::writeTo(ObjFileWriter& writer) {
    writer.beginBlock("NwLockoutZone");
    if (!NwIcon::writeTo(writer))
        return false;
    if (marks_ & ownActive) {
        writer.writeKeyword("isActive");
        writer.writeBool(active_);
    }
    if (stopCount_ > 0 && (marks_ & stoppedByUser)) {
        writer.writeKeyword("stoppedByUser");
        writer.writeBool(true);
    }
    if (stopCount_ > 0) {
        writer.writeKeyword("stopCount");
        writer.writeSpacedInt(stopCount_);
    }
    // Only a zone switched off can be stopped without holding its members, or the reverse.
    if (holdsMembers_ && !active_) {
        writer.writeKeyword("holdsMembers");
        writer.writeBool(true);
    }
    if (marks_ & ownStopMode) {
        writer.writeKeyword("stopMode");
        writer.writeSpacedInt(stopMode_);
    }
    // The keyword tells the reader the layout of the entries. Two own members are written as 2,
    // path, object, path, object; two inherited ones as 2, object, object, since afterLoad takes
    // their paths from the origin. Writing and reading have to change together.
    writer.writeKeyword((marks_ & ownMembers) ? "resources" : "inheritedResources");
    writer.writeSpacedInt(static_cast<int>(members_.size()));
    for (const Member& member : members_) {
        if (marks_ & ownMembers)
            PathVar::writeTo(member.path, writer);
        writer.writeObjectRef(member.object);
    }
    for (auto [mark, keyword, control] :
         {std::tuple{ownStopControl, "stopControl", stopControl_},
          std::tuple{ownResumeControl, "resumeControl", resumeControl_}}) {
        if (!(marks_ & mark))
            continue;
        writer.writeKeyword(keyword);
        PathVar::writeTo(control, writer);
    }
    // Statistics begun during a run keep their begin before the first stop too: read back
    // without it, they would count from 0.
    if (statistics_.stopCount > 0 || statistics_.start != 0) {
        // The keys are picked from zoneStatKeys by position, so moving an entry in that table
        // would write a value under another value's name. start and intervalCount are left out
        // when they are 0, which is what a new record holds.
        const Statistics& s = statistics_;
        writer.beginBlock("LZStat");
        auto real = [&](std::string_view keyword, double value) {
            writer.writeKeyword(keyword);
            writer.writeSpacedDouble(value);
        };
        if (s.start != 0)
            real(zoneStatKeys[0], s.start);
        writer.writeKeyword(zoneStatKeys[1]);
        writer.writeSpacedInt(s.stopCount);
        real(zoneStatKeys[2], s.timeBegin);
        real(zoneStatKeys[3], s.timeSum);
        real(zoneStatKeys[4], s.timeSquare);
        real(zoneStatKeys[5], s.lastEndTime);
        if (s.intervalCount != 0) {
            writer.writeKeyword(zoneStatKeys[6]);
            writer.writeSpacedInt(s.intervalCount);
        }
        real(zoneStatKeys[7], s.intervalSum);
        real(zoneStatKeys[8], s.intervalSquare);
        writer.endBlock();
    }
    writer.endBlock();
    return true;
}

// Each branch for the zone's own keywords consumes the keyword before reading its value. The last
// branch doesn't, so NwIcon finds the keyword still ahead and can read its own data. Objects are
// taken in as numbers here; relocate turns them into pointers and afterLoad settles the state that
// depends on them.
int NwLockoutZone::readFrom(ObjFileReader& reader) {
    while (const char* keyword = reader.nextBlockKeyword()) {
        const std::string key = keyword;
        if (key == "isActive") {
            reader.consumeKeyword();
            active_ = reader.readBool();
            marks_ |= ownActive;
        } else if (key == "stoppedByUser") {
            reader.consumeKeyword();
            if (reader.readBool())
                marks_ |= stoppedByUser;
        } else if (key == "stopCount") {
            reader.consumeKeyword();
            // A negative count from the file becomes 0, so that the zone doesn't start below the
            // level at which it counts as resumed.
            stopCount_ = std::max(reader.readInt(), 0);
        } else if (key == "holdsMembers") {
            reader.consumeKeyword();
            // Provisional: afterLoad combines it with the stop count and the active state, and a
            // zone without requests ends up holding nothing whatever was read here.
            holdsMembers_ = reader.readBool();
        } else if (key == "stopMode") {
            reader.consumeKeyword();
            stopMode_ = reader.readInt();
            // A damaged mode stops at failures, as a new zone does.
            if (stopMode_ != 2)
                stopMode_ = 1;
            marks_ |= ownStopMode;
        } else if (key == "resources" || key == "inheritedResources") {
            reader.consumeKeyword();
            const bool own = key == "resources";
            // A second member block in the same file replaces the first. Both vectors are emptied
            // together because entry i of loadedMembers_ belongs to entry i of members_.
            clearMembers();
            loadedMembers_.clear();
            // A damaged count sizes nothing: only the entries the text holds are read.
            reader.readCounted([&] {
                PathVar* path = own ? PathVar::readNew(reader) : nullptr;
                // An inherited entry comes without a path and gets an empty one, because relocate,
                // afterLoad and the writing of members use the path without testing it for null.
                members_.push_back({path ? path : PathVar::create(), nullptr});
                loadedMembers_.push_back(reader.readHex64());
            });
            if (own)
                marks_ |= ownMembers;
        } else if (key == "stopControl" || key == "resumeControl") {
            reader.consumeKeyword();
            const bool stop = key == "stopControl";
            PathVar::readInto(reader, stop ? stopControl_ : resumeControl_);
            marks_ |= stop ? ownStopControl : ownResumeControl;
        } else if (key == "LZStat") {
            reader.consumeKeyword();
            Statistics& s = statistics_;
            // Reads until the inner block has no more keywords. The interval sums are accepted
            // under two spellings, of which writeTo uses only the one with Interval. An unknown
            // key is skipped, so that it doesn't stop the keys after it from being read.
            while (const char* inner = reader.nextBlockKeyword()) {
                const std::string name = inner;
                reader.consumeKeyword();
                if (name == "statStopCount")
                    s.stopCount = std::max(reader.readInt(), 0);
                else if (name == "statStopIntervalCount")
                    s.intervalCount = std::max(reader.readInt(), 0);
                else if (name == "statStopStart")
                    s.start = reader.readDouble();
                else if (name == "statStopTimeBegin")
                    s.timeBegin = reader.readDouble();
                else if (name == "statStopTimeSum")
                    s.timeSum = reader.readDouble();
                else if (name == "statStopTimeSquare")
                    s.timeSquare = reader.readDouble();
                else if (name == "statStopLastEndTime")
                    s.lastEndTime = reader.readDouble();
                else if (name == "statStopIntervalSum" || name == "statStopDistanceSum")
                    s.intervalSum = reader.readDouble();
                else if (name == "statStopIntervalSquare" || name == "statStopDistanceSquare")
                    s.intervalSquare = reader.readDouble();
                else
                    reader.skipKeyword();
            }
        } else {
            NwIcon::readFrom(reader);
        }
    }
    return 0;
}

// Replaces the object numbers read from the file by pointers and enters the zone in each found
// member's list of zones. It sets no stops and counts no requests; afterLoad does that once the
// entries are in order.
void NwLockoutZone::relocate() {
    for (std::size_t i = 0; i < members_.size(); ++i) {
        members_[i].path->relocate();
        // 0 stands for an entry without an object, and also for one that has no number at all.
        // Such an entry keeps a null object and its path.
        const std::uint64_t number = i < loadedMembers_.size() ? loadedMembers_[i] : 0;
        if (!number)
            continue;
        auto* node =
            dynamic_cast<Node*>(ObjFileReader::lookupSavedObject(static_cast<int>(number), true));
        // An object that isn't a Node, or has no list of zones, can't be a member. The entry stays
        // with a null object instead of being removed, which would shift the numbers still to be
        // matched by position.
        if (node && node->lockoutZoneList()) {
            members_[i].object = node;
            node->lockoutZoneList()->add(*this);
        }
    }
    // The numbers pair with members_ by position, so they have to go before dropRepeatedPaths
    // erases entries.
    loadedMembers_.clear();
    stopControl_->relocate();
    resumeControl_->relocate();
    NwIcon::relocate();
}

void NwLockoutZone::dropRepeatedPaths() {
    // Runs from the last entry down to the second, so the first of equal paths survives and
    // erasing doesn't disturb the positions still to be visited: A, B, A, A loses position 3, then
    // 2, and leaves A, B. The test compares before it decrements, so an empty list or a single
    // entry ends the loop at once.
    for (std::size_t i = members_.size(); i-- > 1;) {
        // A copy, because the path and the object are still needed after the entry has been
        // erased.
        const Member repeated = members_[i];
        if (std::none_of(members_.begin(), members_.begin() + static_cast<std::ptrdiff_t>(i),
                         [&](const Member& other) { return *other.path == *repeated.path; }))
            continue;
        members_.erase(members_.begin() + static_cast<std::ptrdiff_t>(i));
        PathVar::destroy(repeated.path);
        auto* node = static_cast<Node*>(repeated.object);
        // Different paths can name the same object, so the zone leaves the object's list only when
        // no remaining entry holds it. No stop has to be handed over here: afterLoad calls this
        // before it marks which entries hold one.
        if (node && std::none_of(members_.begin(), members_.end(),
                                 [node](const Member& other) { return other.object == node; }))
            node->lockoutZoneList()->remove(*this);
    }
}

void NwLockoutZone::registerRenamedMembers() {
    for (std::size_t i = members_.size(); i-- > 0;) {
        Member& member = members_[i];
        NwObj* named = member.path->resolveObject(location());
        // A path that names nothing keeps the object from the file. An entry without an object
        // whose path does name one goes on, and is registered below.
        if (!named || named == member.object)
            continue;
        // The order matters: the old object has to be released, with any stop held on it, while
        // the entry still refers to it.
        releaseMember(member);
        registerMember(member);
    }
}

// In phase 0 the steps build on each other: paths are completed, repeats dropped, held stops
// marked, and requests matched last, so that a count crossing 0 finds the stops already recorded.
// With a stop count of 1 an active zone holds its members, a switched-off one only if the file
// said so; with 0 neither does.
void NwLockoutZone::afterLoad(int phase) {
    NwIcon::afterLoad(phase);
    if (phase == 1 && ModelState::loadVersion() < firstVersionNamingMembersByPath)
        registerRenamedMembers();
    if (phase != 0)
        return;
    // An inherited list takes its paths from the origin by position, up to the shorter of the two
    // lists. With three saved entries and two in the origin, the third keeps its empty path.
    if (!(marks_ & ownMembers))
        if (auto* origin = dynamic_cast<NwLockoutZone*>(this->origin()))
            for (std::size_t i = 0; i < members_.size() && i < origin->members_.size(); ++i)
                members_[i].path->copyFrom(origin->members_[i].path);
    // The limit is inclusive: a file of version 14000002 is still searched for repeats, one of
    // 14000003 isn't. An inherited list is left alone, as its paths follow the origin's.
    if ((marks_ & ownMembers) && ModelState::loadVersion() <= lastVersionListingPathsTwice)
        dropRepeatedPaths();
    // The members were saved with the zone's stop on them while it was stopped and active, or
    // switched off when the file says so.
    holdsMembers_ = stopCount_ > 0 && (active_ || holdsMembers_);
    // The members' own stop counts were saved with the zone's stop in them.
    if (holdsMembers_)
        for (Member& member : members_)
            if (member.object && mayHoldStop(member))
                member.holdsStop = true;
    // The stop requests follow the members as they were saved; a zone switched off heard none
    // of their changes and counts them when it is switched on again.
    if (active_)
        matchRequestsToMembers();
}
