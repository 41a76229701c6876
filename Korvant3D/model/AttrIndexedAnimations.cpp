#include "Korvant3D/model/AttrIndexedAnimations.h"

#include "Korvant3D/animation/PreparedAnimations.h"
#include "Korvant3D/model/EntryListText.h"
#include "KorvantBase/MetaClassInitializer.h"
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

int AttrIndexedAnimations::findAnimation(const char* name) const {
    if (!name)
        return -1;
    const std::vector<NamedPointList>& animations = value();
    for (int i = static_cast<int>(animations.size()) - 1; i >= 0; --i)
        if (compareNamesNoCase(animations[std::size_t(i)].name.c_str(), name) == 0)
            return i;
    return -1;
}

const NamedPointList* AttrIndexedAnimations::getAnimation(const char* name) const {
    const int index = findAnimation(name);
    return index < 0 ? nullptr : &value()[std::size_t(index)];
}

int AttrIndexedAnimations::addAnimation(const char* name,
                                        const std::vector<std::vector<double>>& points) {
    if (!name || findAnimation(name) >= 0)
        return -1;
    std::vector<NamedPointList> animations = value();
    animations.push_back({name, points});
    setQuietly(animations);
    return static_cast<int>(animations.size()) - 1;
}

void AttrIndexedAnimations::removeAnimationAt(int index) {
    if (index < 0 || index >= static_cast<int>(value().size()))
        return;
    std::vector<NamedPointList> animations = value();
    animations.erase(animations.begin() + index);
    setQuietly(animations);
}

// Prepared paths.

AttrIndexedAnimations::~AttrIndexedAnimations() = default;

void AttrIndexedAnimations::PreparedDeleter::operator()(PreparedAnimations* prepared) const {
    delete prepared;
}

PreparedAnimations& AttrIndexedAnimations::prepared() const {
    if (!prepared_)
        prepared_.reset(new PreparedAnimations(*this));
    return *prepared_;
}
