// The facade's animations: the named animation lists of 3D objects and the queues of camera
// and own animations in the animation contexts.
#include "Korvant3D/animation/AnimationContexts.h"
#include "Korvant3D/animation/AnimationData.h"
#include "Korvant3D/animation/CameraAnimationChains.h"
#include "Korvant3D/animation/SelfAnimations.h"
#include "Korvant3D/model/AngleUnits.h"
#include "Korvant3D/model/AnimationTableForm.h"
#include "Korvant3D/model/AttrIndexedAnimations.h"
#include "Korvant3D/model/Attribute_Coordinate.h"
#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/MUAnimationRedirections.h"
#include "Korvant3D/model/ObjectSetting.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/objects/CrossingObject.h"
#include "Korvant3D/objects/ExtrusionObject.h"
#include "Korvant3D/pages/AnimationPathRow.h"
#include "Korvant3D/shell/Engine3dFacade.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/lists/Table.h"
#include "KorvantCore/script/TransientObject.h"
#include "KorvantCore/util/NameCompare.h"

#include <string>

namespace {

// The engine's kind of list for the facade's type (camera, moving units, own); -1 for none.
int kindOf(int type) {
    switch (type) {
    case Vantrix3dAPI::cameraAnimations:
        return AnimationPathRow::cameraPaths;
    case Vantrix3dAPI::muAnimations:
        return AnimationPathRow::muPaths;
    case Vantrix3dAPI::selfAnimations:
        return AnimationPathRow::selfPaths;
    default:
        return -1;
    }
}

// A null object gives a null list, so callers test the list alone and may use the object once they
// hold a list.
AttrIndexedAnimations* listOf(GraphObject* object, int type) {
    return object ? object->getAnimationsAttribute(kindOf(type)) : nullptr;
}

AttrIndexedAnimations* muPathsOf(GraphObject* object) {
    return listOf(object, Vantrix3dAPI::muAnimations);
}

// The moving-unit paths an object makes itself: the lanes of its track, the paths across a
// crossing or converter.
bool isGenerated(const GraphObject* object, const char* name) {
    // A track's answer is final: an extrusion is not asked again as a crossing. A null object
    // fails both casts and counts as making nothing itself.
    if (const auto* extrusion = dynamic_cast<const ExtrusionObject*>(object))
        return extrusion->isGeneratedAnimationPathName(name);
    const auto* crossing = dynamic_cast<const CrossingObject*>(object);
    return crossing && crossing->isGeneratedAnimationPathName(name);
}

// The prepared moving-unit path of the name; null for none.
AnimationData* preparedMUPath(GraphObject* object, const char* name) {
    // This is the prepared AnimationData, not the named point list that value() holds; the
    // redirections are keyed by these pointers. A non-null result also proves the object non-null,
    // which the callers below rely on.
    AttrIndexedAnimations* paths = muPathsOf(object);
    return paths && name ? paths->getAnimationData(name) : nullptr;
}

// A turn setting of a stationary object; none for another object.
ObjectSetting<Attribute_Coordinate> turnSetting(GraphObject* object, int index) {
    // The kind is tested before the setting is built, since the index belongs to StationaryObject;
    // other objects and null get a setting built on null.
    const bool stationary = object && object->isKindOf(StationaryObject::myClass);
    return ObjectSetting<Attribute_Coordinate>(stationary ? object : nullptr, index);
}

// Reading falls back to a default coordinate when there is no setting, so a getter's output is
// overwritten in either case.
DCoordinate3d stationarySetting(GraphObject* object, int index) {
    ObjectSetting<Attribute_Coordinate> setting = turnSetting(object, index);
    return setting ? setting.value() : DCoordinate3d{};
}

// A missing list reads as not owned, the same answer as for a list without the flag.
bool isListOwned(GraphObject* object, int type) {
    AttrIndexedAnimations* list = listOf(object, type);
    return list && list->hasFlag(Attribute::owned);
}

// Takes a reference, so each caller must have ruled out a null object first.
CameraAnimationChains& chainsOf(GraphObject& object) {
    return AnimationContexts::of(object).cameraChains();
}

// Queues the named path of the list whole, backwards when asked; its duration, 0 for a name
// the list lacks.
template <class Queue>
double schedulePath(AttrIndexedAnimations* paths, const char* name, bool reverse, Queue queue) {
    // The queue callback runs only when the path is found. For a path with a total time of 4 and
    // reverse set, it receives the path's name, 4 and -1.0, and 4 is returned. The duration stays
    // positive; the direction lies in the sign of the speed alone.
    AnimationData* data = paths && name ? paths->getAnimationData(name) : nullptr;
    if (!data)
        return 0;
    const double duration = data->totalTime();
    queue(data->name(), duration, reverse ? -1.0 : 1.0);
    return duration;
}

} // namespace

// A missing list counts as empty. Valid indices for getAnimationName run from 0 to this count less
// one.
int Engine3dFacade::countAnimations(GraphObject* object, int type) {
    AttrIndexedAnimations* list = listOf(object, type);
    return list ? static_cast<int>(list->value().size()) : 0;
}

bool Engine3dFacade::createAnimation(GraphObject* object, int type, int format, const char* name) {
    return object && object->createAnimation(kindOf(type), format, name);
}

bool Engine3dFacade::createMUAnimationPoint(GraphObject* object, int indexX, int indexY,
                                            const DCoordinate3d& position) {
    AttrIndexedAnimations* paths = muPathsOf(object);
    if (!paths)
        return false;
    // The grid indices become the path's name: 2 and 3 give "#2#3". The same pair gives the same
    // name again, and whether a second creation succeeds is left to createAnimation.
    const std::string name = "#" + std::to_string(indexX) + "#" + std::to_string(indexY);
    // The point is announced once, made and placed.
    const bool attached = paths->hasFlag(Attribute::attached);
    // The flag is off while the path is created and its point set, and the earlier value is kept
    // because the list may not have been attached to begin with. No return lies between here and
    // the restore, so a failed creation puts the flag back too.
    paths->setFlag(Attribute::attached, false);
    const bool made = object->createAnimation(AnimationPathRow::muPaths, 0, name.c_str());
    if (made) {
        const int index = paths->animationIndex(name.c_str());
        // The points are copied, changed and handed back through setAnimationPoints rather than
        // edited inside the list. Only the first three numbers of the first point change; whatever
        // else createAnimation put there stays. front() requires that the new path already has a
        // point.
        PolylinePoints points = paths->value()[std::size_t(index)].points;
        points.front()[0] = position.x;
        points.front()[1] = position.y;
        points.front()[2] = position.z;
        paths->setAnimationPoints(index, points);
    }
    // The restore comes before the notice, so the change is announced with the list in its former
    // attached state.
    paths->setFlag(Attribute::attached, attached);
    if (made)
        paths->notifyAfterChange(nullptr);
    return made;
}

bool Engine3dFacade::deleteAnimation(GraphObject* object, int type, const char* name) {
    AttrIndexedAnimations* list = listOf(object, type);
    // A path that the object makes itself cannot be deleted here; the test applies to moving-unit
    // paths only, since the other kinds have none.
    if (!list || (type == muAnimations && isGenerated(object, name)))
        return false;
    // The name is looked up before anything is touched, so an unknown name leaves both the list
    // and the redirections as they were.
    const int index = list->animationIndex(name);
    if (index < 0)
        return false;
    // A unit path that goes is redirected no more.
    if (type == muAnimations)
        if (AnimationData* path = preparedMUPath(object, name))
            object->muAnimationRedirections().cancel(path);
    // The two notices enclose the whole edit, from making the list the object's own to removing
    // the last entry, so the moved entry and the removal count as one change.
    list->notifyBeforeChange();
    list->makeOwn(false);
    // The last animation takes the freed place.
    const int last = static_cast<int>(list->value().size()) - 1;
    // With A, B, C, D and B deleted, index is 1 and last is 3: D is written over B and the fourth
    // place is removed, leaving A, D, C. The order is therefore not kept, and indices held by a
    // caller may now mean another animation. Deleting D itself skips the copy.
    if (index != last) {
        // A copy, not a reference, so the name and points stay valid while the list's entries are
        // being rewritten.
        const NamedPointList moved = list->value()[std::size_t(last)];
        list->setAnimationName(index, moved.name.c_str());
        list->setAnimationPoints(index, moved.points);
    }
    list->removeAnimationAt(last);
    list->notifyAfterChange(nullptr);
    return true;
}

bool Engine3dFacade::renameAnimation(GraphObject* object, int type, const char* oldName,
                                     const char* newName) {
    // Generated paths are recognised by name, so renaming one is refused before the object is
    // asked.
    if (!listOf(object, type) || (type == muAnimations && isGenerated(object, oldName)))
        return false;
    return object->renameAnimation(kindOf(type), oldName, newName);
}

bool Engine3dFacade::hasAnimation(GraphObject* object, int type, const char* name) {
    AttrIndexedAnimations* list = listOf(object, type);
    return list && list->animationIndex(name) >= 0;
}

const char* Engine3dFacade::getAnimationName(GraphObject* object, int type, int index) {
    AttrIndexedAnimations* list = listOf(object, type);
    // Both ends of the range are checked here, so a caller may count upwards until null comes
    // back.
    if (!list || index < 0 || index >= static_cast<int>(list->value().size()))
        return nullptr;
    // The pointer is to the list's own text, not to a copy; take a copy before renaming, deleting
    // or rewriting animations.
    return list->value()[std::size_t(index)].name.c_str();
}

int Engine3dFacade::getAnimationDataType(GraphObject* object, int type, const char* name) {
    AttrIndexedAnimations* list = listOf(object, type);
    const NamedPointList* animation = list ? list->getAnimation(name) : nullptr;
    // The type is worked out from the points themselves; -1 stands for a missing list or an
    // unknown name.
    return animation ? AnimationPathRow::typeOf(animation->points) : -1;
}

bool Engine3dFacade::isMUAnimationGenerated(GraphObject* object, const char* name) {
    return isGenerated(object, name);
}

bool Engine3dFacade::isMUAnimationPoint(GraphObject* object, const char* name) {
    AttrIndexedAnimations* paths = muPathsOf(object);
    const NamedPointList* animation = paths ? paths->getAnimation(name) : nullptr;
    // Judged by the number of points, not by the "#2#3" form of the name, so a one-point path with
    // another name counts as well.
    return animation && animation->points.size() == 1;
}

bool Engine3dFacade::isMUAnimationRedirected(GraphObject* object, const char* name) {
    AnimationData* path = preparedMUPath(object, name);
    return path && object->muAnimationRedirections().target(path) != nullptr;
}

bool Engine3dFacade::redirectMUAnimation(GraphObject* object, const char* name,
                                         const char* target) {
    AnimationData* from = preparedMUPath(object, name);
    AnimationData* to = preparedMUPath(object, target);
    // Both names are looked up in the same object's list, and if either is missing no redirection
    // is recorded. The redirection holds on to prepared paths, which is why deleteAnimation
    // cancels it before the path goes.
    return from && to && object->muAnimationRedirections().redirect(from, to);
}

bool Engine3dFacade::cancelMUAnimationRedirection(GraphObject* object, const char* name) {
    AnimationData* path = preparedMUPath(object, name);
    if (!path)
        return false;
    // True means that the path exists, not that it was redirected: cancelling an undirected path
    // also reports success.
    object->muAnimationRedirections().cancel(path);
    return true;
}

void Engine3dFacade::listAnimations(std::vector<AnimationInfo>& animations, GraphObject* object,
                                    int type) {
    // Cleared before the list is looked up, so a missing list gives an empty result and not the
    // entries of an earlier call.
    animations.clear();
    AttrIndexedAnimations* list = listOf(object, type);
    if (!list)
        return;
    for (const NamedPointList& animation : list->value())
        animations.push_back({animation.name.c_str(),
                              type == muAnimations && isGenerated(object, animation.name.c_str())});
}

void Engine3dFacade::readAnimations(GraphObject* object, int type, Table* table) {
    // Without a list the table is left as the caller passed it, not emptied.
    if (AttrIndexedAnimations* list = listOf(object, type))
        list->animationsToTable(table);
}

void Engine3dFacade::readAnimation(GraphObject* object, int type, const char* name, Table* table) {
    if (AttrIndexedAnimations* list = listOf(object, type))
        list->animationToTable(name, table);
}

namespace {

// The animations of the rows of a table of animation tables, each named in its row's index
// cell; none, with the refusal in the result, for a table any of whose rows the list cannot
// take.
std::optional<std::vector<NamedPointList>> animationsIn(Table* table, TransientObject* result) {
    if (!VantrixAPI::checkTableFormat(table, 1, {ldtTable}, 1, result))
        return std::nullopt;
    // Two passes: the first gathers and checks the names, the second reads the point tables. A bad
    // name is thus reported before any inner table is read.
    std::vector<NamedPointList> animations;
    std::string name;
    // Column 0 is the index and rows count from 1; the first row that cannot be read ends the
    // loop, so no row count is needed.
    for (int row = 1; VantrixAPI::readValueFromTable(table, 0, row, name); ++row) {
        if (name.empty()) {
            VantrixAPI::setEmptyIndexErrorToTransientObject(result, row);
            return std::nullopt;
        }
        // Names are compared without regard to case: "Lane" in row 1 and "lane" in row 3 clash,
        // and row 3 is the one reported.
        for (const NamedPointList& earlier : animations)
            if (compareNamesNoCase(earlier.name.c_str(), name.c_str()) == 0) {
                VantrixAPI::setAmbiguousIndexErrorToTransientObject(result, row);
                return std::nullopt;
            }
        animations.push_back({name, {}});
    }
    // The entries stand in row order, so entry 0 takes its points from row 1, entry 1 from row 2.
    for (std::size_t i = 0; i < animations.size(); ++i) {
        Table* own = nullptr;
        if (!VantrixAPI::readValueFromTable(table, 1, int(i) + 1, own)) {
            VantrixAPI::setNoValidTableErrorToTransientObject(result, table);
            return std::nullopt;
        }
        std::optional<PolylinePoints> points;
        // An empty inner table is refused before it is read, so an animation without rows cannot
        // get into the list.
        if (own->lastUsedRow() == 0 || !(points = AnimationTableForm::read(own, result))) {
            // An error that the reader has already put in the result is kept, as it may be more
            // exact; the general format error is set only when there is none.
            if (!result || result->getKind() != TransientObject::kindError)
                VantrixAPI::setWrongTableFormatErrorToTransientObject(result, own);
            return std::nullopt;
        }
        animations[i].points = std::move(*points);
    }
    return animations;
}

} // namespace

void Engine3dFacade::writeAnimations(GraphObject* object, int type, Table* table,
                                     TransientObject* result) {
    AttrIndexedAnimations* list = listOf(object, type);
    if (!list)
        return;
    // The whole table is read and checked before the list is touched, so one bad row leaves every
    // existing animation in place.
    std::optional<std::vector<NamedPointList>> written = animationsIn(table, result);
    if (!written)
        return;
    // Built aside and set in one call. If the object makes G itself, the list holds G and A, and
    // the table has rows G and B, the outcome is G and B: G keeps its present points, its row is
    // passed over, and A goes because the table lacks it.
    std::vector<NamedPointList> animations;
    // The paths the object makes itself come first and take no row of the table.
    if (type == muAnimations)
        for (const NamedPointList& animation : list->value())
            if (isGenerated(object, animation.name.c_str()))
                animations.push_back(animation);
    for (NamedPointList& animation : *written)
        if (type != muAnimations || !isGenerated(object, animation.name.c_str()))
            animations.push_back(std::move(animation));
    list->setAnimations(animations);
}

void Engine3dFacade::writeAnimation(GraphObject* object, int type, const char* name, Table* table,
                                    TransientObject* result) {
    AttrIndexedAnimations* list = listOf(object, type);
    if (!list || !name)
        return;
    // The tests run in order: a missing or empty table is refused without calling the list, and a
    // failed write gets the general error only if the list left no error of its own. A missing
    // list or name returned earlier with the result untouched.
    if (!table || table->lastUsedRow() == 0 ||
        (!list->setAnimationFromTable(name, table, true, result) &&
         (!result || result->getKind() != TransientObject::kindError)))
        VantrixAPI::setWrongTableFormatErrorToTransientObject(result, table);
}

void Engine3dFacade::getAniRotAxis(GraphObject* object, DCoordinate3d& axis) {
    // An object that is not stationary yields the default coordinate here, so the value alone does
    // not show whether the object has such a setting.
    axis = stationarySetting(object, StationaryObject::aniRotationAxisAttribute);
}

void Engine3dFacade::setAniRotAxis(GraphObject* object, const DCoordinate3d& axis) {
    turnSetting(object, StationaryObject::aniRotationAxisAttribute).set(axis);
}

bool Engine3dFacade::isAniRotAxisOwned(GraphObject* object) {
    return turnSetting(object, StationaryObject::aniRotationAxisAttribute).isOwned();
}

void Engine3dFacade::getAniRotCenter(GraphObject* object, DCoordinate3d& centre) {
    centre = stationarySetting(object, StationaryObject::aniRotationCenterAttribute);
}

void Engine3dFacade::setAniRotCenter(GraphObject* object, const DCoordinate3d& centre) {
    turnSetting(object, StationaryObject::aniRotationCenterAttribute).set(centre);
}

bool Engine3dFacade::isAniRotCenterOwned(GraphObject* object) {
    return turnSetting(object, StationaryObject::aniRotationCenterAttribute).isOwned();
}

bool Engine3dFacade::areSelfAnimationsOwned(GraphObject* object) {
    return isListOwned(object, selfAnimations);
}

bool Engine3dFacade::areCameraAnimationsOwned(GraphObject* object) {
    return isListOwned(object, cameraAnimations);
}

double Engine3dFacade::scheduleCameraAnimation(GraphObject* object, const char* name,
                                               bool reverse) {
    return schedulePath(listOf(object, cameraAnimations), name, reverse,
                        [object](const std::string& path, double duration, double speed) {
                            // Runs only after a list was found, so the object is not null here.
                            // The entry ends at the path's full duration, and a backward run
                            // differs from a forward one only by its speed of -1.0.
                            CameraAnimationEntry entry;
                            entry.kind = CameraAnimationEntry::path;
                            entry.pathName = path;
                            entry.end = duration;
                            entry.speed = speed;
                            chainsOf(*object).append(*object, entry);
                        });
}

double Engine3dFacade::scheduleSelfAnimation(GraphObject* object, const char* name, bool reverse) {
    return schedulePath(listOf(object, selfAnimations), name, reverse,
                        [object](const std::string& path, double duration, double speed) {
                            // The path is queued from 0 to its duration; as with the camera,
                            // running backwards is expressed by the speed and not by swapping the
                            // two times.
                            scheduleSelfPath(*object, 0, duration, path, speed);
                        });
}

void Engine3dFacade::scheduleRotation(GraphObject* object, int type, double startAngle,
                                      double targetAngle, double angularVelocity) {
    if (!object)
        return;
    // The caller gives degrees and the queues take radians, the velocity included: 0, 180 and 90
    // become 0, pi and pi/2. Leaving one of the three unconverted would upset the duration of the
    // turn.
    const double start = startAngle * radiansPerDegree;
    const double target = targetAngle * radiansPerDegree;
    const double speed = angularVelocity * radiansPerDegree;
    if (type == selfAnimations) {
        scheduleSelfRotation(*object, start, target, speed);
    } else if (type == cameraAnimations) {
        CameraAnimationEntry entry;
        entry.setRotation(start, target, speed);
        chainsOf(*object).append(*object, entry);
    }
}

void Engine3dFacade::scheduleTranslation(GraphObject* object, int type, const DCoordinate3d& start,
                                         const DCoordinate3d& target, double velocity) {
    if (!object)
        return;
    // Positions and velocity go on unconverted, unlike the angles of a rotation. Moving-unit paths
    // have no queue here, so that type does nothing.
    if (type == selfAnimations) {
        scheduleSelfTranslation(*object, start, target, velocity);
    } else if (type == cameraAnimations) {
        CameraAnimationEntry entry;
        entry.setTranslation(start, target, velocity);
        chainsOf(*object).append(*object, entry);
    }
}

bool Engine3dFacade::startNextSelfAnimationBlock(GraphObject* object) {
    return object && closeSelfBlock(*object);
}

bool Engine3dFacade::deleteNextAnimationBlock(GraphObject* object, int type) {
    if (!object)
        return false;
    // For the camera the block dropped is the current one, which may be playing. The moving-unit
    // type and a null object return false.
    if (type == cameraAnimations)
        return chainsOf(*object).dropCurrent(*object);
    return type == selfAnimations && dropSelfBlock(*object);
}

bool Engine3dFacade::deleteAllAnimationBlocks(GraphObject* object, int type) {
    if (!object)
        return false;
    if (type == selfAnimations)
        return clearSelfQueue(*object);
    if (type != cameraAnimations)
        return false;
    bool dropped = false;
    // dropCurrent both removes a block and tells whether there was one, so the loop ends on the
    // first false. The result is true if at least one block went; an empty queue gives false.
    while (chainsOf(*object).dropCurrent(*object))
        dropped = true;
    return dropped;
}

double Engine3dFacade::calculateEstimatedAnimationTime(GraphObject* object, int type, bool all) {
    // The type is checked before the object: moving-unit animations give -1 even for a null
    // object, while a null object with a valid type gives 0.
    if (type != cameraAnimations && type != selfAnimations)
        return -1;
    if (!object)
        return 0;
    return type == cameraAnimations ? chainsOf(*object).estimatedTime(*object, all)
                                    : estimateSelfTime(*object, all);
}

bool Engine3dFacade::playAnimations(GraphObject* object, int type) {
    if (!object)
        return false;
    AnimationContext& context = AnimationContexts::of(*object);
    if (type == cameraAnimations) {
        CameraAnimationEntry* entry = context.cameraChains().current(*object);
        if (!entry)
            return false;
        // An entry that is already playing keeps its lastTime, so a repeated call does not shift
        // its clock. One that was not playing starts counting from the context's present time.
        if (entry->state != CameraAnimationEntry::playing) {
            entry->state = CameraAnimationEntry::playing;
            entry->lastTime = context.currentTime();
        }
        return true;
    }
    if (type != selfAnimations)
        return false;
    // The queue is only looked up here; an object that has none gets false, and nothing is
    // started.
    SelfAnimationQueue* queue = context.findSelfQueue(*object);
    if (!queue)
        return false;
    queue->play(context.currentTime());
    return true;
}

bool Engine3dFacade::pauseAnimations(GraphObject* object, int type, double time) {
    if (!object)
        return false;
    AnimationContext& context = AnimationContexts::of(*object);
    if (type == cameraAnimations) {
        CameraAnimationEntry* entry = context.cameraChains().current(*object);
        if (!entry)
            return false;
        // Only a playing entry becomes paused; another state is left alone. The result is still
        // true, because it tells that there is a current entry, not that its state changed. The
        // time argument has no part in the camera's case.
        if (entry->state == CameraAnimationEntry::playing)
            entry->state = CameraAnimationEntry::paused;
        return true;
    }
    // The queue is looked up first so that false can be returned for an object without one;
    // pauseSelfAnimations itself gives no result that is used here.
    if (type != selfAnimations || !context.findSelfQueue(*object))
        return false;
    pauseSelfAnimations(*object, time);
    return true;
}

void Engine3dFacade::resetAnimations(GraphObject* object, int type) {
    if (!object)
        return;
    // For the camera a reset empties the chain just as deleteAllAnimationBlocks does; the work is
    // done in the loop's condition, hence the empty body. Own animations go through
    // resetSelfAnimations instead of clearSelfQueue, so the two calls are not interchangeable
    // there.
    if (type == cameraAnimations)
        while (chainsOf(*object).dropCurrent(*object)) {
        }
    else if (type == selfAnimations)
        resetSelfAnimations(*object);
}
