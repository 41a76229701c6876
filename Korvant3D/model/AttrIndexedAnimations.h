// The attribute kind of a list of named animations: the paths along which moving units travel
// over an object, an object's own motion paths, a frame's camera paths. Names compare without
// regard to case, so no two animations differ only in it.
#pragma once

#include "Korvant3D/animation/AnimationData.h"
#include "Korvant3D/model/NamedPointList.h"
#include "Korvant3D/model/ValueAttribute.h"

#include <memory>
#include <string>
#include <vector>

class Table;
class TransientObject;

class KORVANT_3D_API AttrIndexedAnimations final
    : public ValueAttribute<AttrIndexedAnimations, std::vector<NamedPointList>>,
      public AnimationSource {
public:
    static XQHRuntimeClass myClass;
    static std::vector<NamedPointList> defaultValue() { return {}; }
    static void writeValue(ObjFileWriter& writer, const std::vector<NamedPointList>& value);
    static bool readValue(ObjFileReader& reader, std::vector<NamedPointList>& value);
    static std::size_t valueHeapSize(const std::vector<NamedPointList>& value);

    using ValueAttribute::ValueAttribute;

    // The last animation of the name; -1 for none and for no name.
    int animationIndex(const char* name) const;
    const NamedPointList* getAnimation(const char* name) const;
    // A copy under the name when no animation has it yet: its index; -1 otherwise. Without
    // announcement (the callers announce); an inherited list becomes the object's own first,
    // so that the class and the other heirs keep theirs.
    int addAnimation(const char* name, const std::vector<std::vector<double>>& points);
    void removeAnimationAt(int index);
    // The whole list, announced as every change.
    void setAnimations(const std::vector<NamedPointList>& animations) { set(animations); }
    // The animation at the index takes the name, without announcement.
    void setAnimationName(int index, const char* name);
    // The animation at the index takes the points, without announcement.
    void setAnimationPoints(int index, const std::vector<std::vector<double>>& points);

    // The method language's tables. All animations: one row each, named by the animation, its
    // table in the row's cell (left empty for a form without a table).
    void animationsToTable(Table* table) const;
    // The animation of the name in its form; a name the list lacks leaves the table as it was.
    void animationToTable(const char* name, Table* table) const;
    // The animation of the name replaced by the table's rows, or made from them; false, with
    // nothing changed, for a table of no accepted shape. With `notify` the change is announced
    // and an inherited list becomes the object's own.
    bool setAnimationFromTable(const char* name, Table* table, bool notify,
                               TransientObject* error = nullptr);
    // The number of columns of the table's shape, 0 for none.
    static int detectAnimationTableFormat(const Table* table);

    // The prepared animations: one per animation of the list, made on demand, never stored,
    // copied or compared.
    // The points of the last animation of the name.
    const PolylinePoints* findAnimation(const std::string& name) const override;
    // Drops the prepared animations whose name the list no longer holds and makes those of the
    // new names; true when any was dropped or made.
    bool syncAnimationData();
    // The prepared animation of the name, the first found; null for none.
    AnimationData* findAnimationData(const std::string& name) const;
    // The same after syncing, when the prepared animations are not in line with the list.
    AnimationData* getAnimationData(const std::string& name);
    // After a change of the list: each prepared animation prepares itself again when used.
    void invalidateAnimationData();

private:
    std::vector<std::unique_ptr<AnimationData>> animationData_;
};
