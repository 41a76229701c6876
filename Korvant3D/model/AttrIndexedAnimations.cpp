/*
 * Keeps named animations as one list value and, beside it, a cache of prepared AnimationData
 * objects. Single edits copy the list, change the copy and hand it to setQuietly; tables go in and
 * out through AnimationTableForm. The cache follows the list by name: syncAnimationData drops and
 * makes entries, getAnimationData calls it when the two differ, and invalidateAnimationData makes
 * the kept objects prepare themselves again.
 */
#include "Korvant3D/model/AttrIndexedAnimations.h"

#include "Korvant3D/model/AnimationTableForm.h"
#include "Korvant3D/model/EntryListText.h"
#include "KorvantBase/MetaClassInitializer.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/lists/ListDataType.h"
#include "KorvantCore/util/NameCompare.h"

XQHRuntimeClass AttrIndexedAnimations::myClass{&Attribute::myClass, 0, 0, "AttrIndexedAnimations",
                                               sizeof(AttrIndexedAnimations)};

namespace {

const MetaClassInitializer attrIndexedAnimationsRecord(&AttrIndexedAnimations::myClass);

} // namespace

void AttrIndexedAnimations::writeValue(ObjFileWriter& writer,
                                       const std::vector<NamedPointList>& value) {
    writeEntryList(writer, value);
}

bool AttrIndexedAnimations::readValue(ObjFileReader& reader, std::vector<NamedPointList>& value) {
    return readEntryList(reader, value);
}

std::size_t AttrIndexedAnimations::valueHeapSize(const std::vector<NamedPointList>& value) {
    std::size_t size = sizeof(value) + sizeof(NamedPointList) * value.capacity();
    for (const NamedPointList& animation : value) {
        // Each name with its count word and terminator.
        if (!animation.name.empty())
            size += animation.name.size() + sizeof(std::int32_t) + 1;
        size += sizeof(std::vector<double>) * animation.points.capacity();
        for (const std::vector<double>& record : animation.points)
            size += sizeof(double) * record.capacity();
    }
    return size;
}

int AttrIndexedAnimations::animationIndex(const char* name) const {
    if (!name)
        return -1;
    const std::vector<NamedPointList>& animations = value();
    // The search runs backwards so that the last of several equal names wins. The index holds
    // until the list next changes.
    for (int i = static_cast<int>(animations.size()) - 1; i >= 0; --i)
        if (compareNamesNoCase(animations[std::size_t(i)].name.c_str(), name) == 0)
            return i;
    return -1;
}

const NamedPointList* AttrIndexedAnimations::getAnimation(const char* name) const {
    const int index = animationIndex(name);
    // The pointer leads into the current list, so it must not be kept across an edit.
    return index < 0 ? nullptr : &value()[std::size_t(index)];
}

int AttrIndexedAnimations::addAnimation(const char* name,
                                        const std::vector<std::vector<double>>& points) {
    // With "Path" in the list, adding "PATH" gives -1 and changes nothing.
    if (!name || animationIndex(name) >= 0)
        return -1;
    // The list may be inherited, so the change is made in a copy and then set; a change in the
    // shared list itself would reach the class and the other heirs.
    std::vector<NamedPointList> animations = value();
    animations.push_back({name, points});
    setQuietly(animations);
    return static_cast<int>(animations.size()) - 1;
}

void AttrIndexedAnimations::removeAnimationAt(int index) {
    // The -1 of animationIndex ends here without effect, which setAnimationFromTable relies on
    // when the name is new.
    if (index < 0 || index >= static_cast<int>(value().size()))
        return;
    std::vector<NamedPointList> animations = value();
    animations.erase(animations.begin() + index);
    setQuietly(animations);
}

void AttrIndexedAnimations::setAnimationName(int index, const char* name) {
    if (index < 0 || index >= static_cast<int>(value().size()) || !name)
        return;
    std::vector<NamedPointList> animations = value();
    animations[std::size_t(index)].name = name;
    setQuietly(animations);
}

void AttrIndexedAnimations::setAnimationPoints(int index,
                                               const std::vector<std::vector<double>>& points) {
    if (index < 0 || index >= static_cast<int>(value().size()))
        return;
    std::vector<NamedPointList> animations = value();
    animations[std::size_t(index)].points = points;
    setQuietly(animations);
}

void AttrIndexedAnimations::animationsToTable(Table* table) const {
    VantrixAPI::setTableDimensions(table, 1, 0);
    VantrixAPI::setTableHeadersActive(table, false, true);
    VantrixAPI::setTableColumnFormat(table, -1, ldtTable, nullptr);
    VantrixAPI::clearTable(table);
    // Column 0 takes the names and the rows count from 1, so the row is raised before its first
    // use.
    int row = 0;
    for (const NamedPointList& animation : value()) {
        VantrixAPI::writeValueToTable(table, 0, ++row, animation.name.c_str());
        const std::optional<int> columns = AnimationTableForm::columnsFor(animation.points);
        if (!columns)
            continue;
        // The inner table gets its full size when it is created: three line anchors give "[8 x
        // 3]".
        const std::string dimensions =
            AnimationTableForm::dimensionText(*columns, int(animation.points.size()));
        Table* own = VantrixAPI::createTable(ldtReal, dimensions.c_str(), nullptr);
        AnimationTableForm::fill(animation.points, own);
        VantrixAPI::writeValueToTable(table, 1, row, own);
    }
}

void AttrIndexedAnimations::animationToTable(const char* name, Table* table) const {
    if (const NamedPointList* animation = getAnimation(name))
        AnimationTableForm::fill(animation->points, table);
}

bool AttrIndexedAnimations::setAnimationFromTable(const char* name, Table* table, bool notify,
                                                  TransientObject* error) {
    // The table is read before anything is announced or removed, so a refused one has no effect on
    // the list.
    const std::optional<PolylinePoints> points = AnimationTableForm::read(table, error);
    if (!points)
        return false;
    // The first announcement precedes makeOwn and both edits, the second follows them, so the list
    // is never announced as changed while the animation is removed but not yet added. Without
    // notify, announcing is left to the caller.
    if (notify) {
        notifyBeforeChange();
        makeOwn(false);
    }
    // Removal comes first, since addAnimation refuses a name already present. The replaced
    // animation moves to the end: A, B, C with A replaced becomes B, C, A, so indices obtained
    // earlier no longer fit.
    removeAnimationAt(animationIndex(name));
    addAnimation(name, *points);
    if (notify)
        notifyAfterChange(nullptr);
    return true;
}

int AttrIndexedAnimations::detectAnimationTableFormat(const Table* table) {
    return AnimationTableForm::detect(table);
}

const PolylinePoints* AttrIndexedAnimations::findAnimation(const std::string& name) const {
    const NamedPointList* animation = getAnimation(name.c_str());
    return animation ? &animation->points : nullptr;
}

bool AttrIndexedAnimations::syncAnimationData() {
    bool changed = false;
    // Counting down keeps the positions still to be visited unchanged when an entry is erased.
    for (std::size_t i = animationData_.size(); i-- > 0;)
        if (animationIndex(animationData_[i]->name().c_str()) < 0) {
            animationData_.erase(animationData_.begin() + static_cast<std::ptrdiff_t>(i));
            changed = true;
        }
    // The lookup also sees entries appended in this same loop, so list entries of equal name share
    // one prepared animation.
    for (const NamedPointList& animation : value())
        if (!findAnimationData(animation.name)) {
            // Held by pointer, the objects keep their address while the vector grows. A pointer
            // handed out ends with the sync that drops its name.
            animationData_.push_back(std::make_unique<AnimationData>(animation.name, this));
            changed = true;
        }
    return changed;
}

AnimationData* AttrIndexedAnimations::findAnimationData(const std::string& name) const {
    for (const std::unique_ptr<AnimationData>& data : animationData_)
        if (compareNamesNoCase(data->name().c_str(), name.c_str()) == 0)
            return data.get();
    return nullptr;
}

AnimationData* AttrIndexedAnimations::getAnimationData(const std::string& name) {
    // A rename keeps the length: the name's presence tells the list changed too.
    AnimationData* data = findAnimationData(name);
    // If B is renamed to C in a list A, B, both counts stay 2. Asking for C then finds no prepared
    // object but an index of 1, so the two tests disagree and the sync drops B and makes C.
    if (animationData_.size() != value().size() || !data != (animationIndex(name.c_str()) < 0)) {
        syncAnimationData();
        data = findAnimationData(name);
    }
    return data;
}

// The objects themselves are kept, so pointers obtained from getAnimationData stay valid.
void AttrIndexedAnimations::invalidateAnimationData() {
    for (const std::unique_ptr<AnimationData>& data : animationData_)
        data->invalidate();
}
