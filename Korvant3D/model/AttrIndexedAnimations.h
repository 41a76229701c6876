// The attribute kind of a list of named animations: the paths along which moving units travel
// over an object, an object's own motion paths, a frame's camera paths. Names compare without
// regard to case, so no two animations differ only in it.
#pragma once

#include "Korvant3D/model/NamedPointList.h"
#include "Korvant3D/model/ValueAttribute.h"

#include <memory>
#include <vector>

class PreparedAnimations;

class KORVANT_3D_API AttrIndexedAnimations final
    : public ValueAttribute<AttrIndexedAnimations, std::vector<NamedPointList>> {
public:
    static XQHRuntimeClass myClass;
    static std::vector<NamedPointList> defaultValue() { return {}; }
    static void writeValue(ObjFileWriter& writer, const std::vector<NamedPointList>& value);
    static bool readValue(ObjFileReader& reader, std::vector<NamedPointList>& value);
    static std::size_t valueHeapSize(const std::vector<NamedPointList>& value);

    using ValueAttribute::ValueAttribute;

    // The last animation of the name; -1 for none and for no name.
    int findAnimation(const char* name) const;
    const NamedPointList* getAnimation(const char* name) const;
    // A copy under the name when no animation has it yet: its index; -1 otherwise. Without
    // announcement (the callers announce); an inherited list becomes the object's own first,
    // so that the class and the other heirs keep theirs.
    int addAnimation(const char* name, const std::vector<std::vector<double>>& points);
    void removeAnimationAt(int index);
    // The whole list, announced as every change.
    void setAnimations(const std::vector<NamedPointList>& animations) { set(animations); }

    // Prepared paths: the animations made ready for the units that follow them.
    ~AttrIndexedAnimations() override;
    PreparedAnimations& prepared() const;

private:
    // Defined beside the prepared paths, which this header does not include.
    struct PreparedDeleter {
        void operator()(PreparedAnimations* prepared) const;
    };
    mutable std::unique_ptr<PreparedAnimations, PreparedDeleter> prepared_;
};
