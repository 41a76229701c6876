// The 3D class of the core's workers: a moving unit whose look switches between two sets of
// graphic groups, one while it carries something and one while it walks empty. Stored under
// the class keyword "Worker".
#pragma once

#include "Korvant3D/model/MovableObject.h"

#include <string>
#include <vector>

class KORVANT_3D_API Worker : public MovableObject {
public:
    static XQHRuntimeClass myClass;
    static const std::int32_t classNumber;

    enum WorkerAttributeIndex : int {
        graphicsWhenCarryingAttribute = 19,
        graphicsWhenEmptyAttribute = 20,
    };
    static constexpr int lastAttributeIndex = graphicsWhenEmptyAttribute;
    // The class's graphic: a box of this edge, centred in x and y, standing on z = 0.
    static constexpr double defaultBoxEdge = 0.4;
    // 0x00BBGGRR: blue.
    static constexpr std::uint32_t defaultBoxColor = 0xCC0000;

    Worker(GraphObject* parent, GraphObject* origin, int mode);
    static Worker* createInstance(GraphObject* parent, GraphObject* origin, int mode) {
        return create<Worker>(parent, origin, mode);
    }
    // Without origin, in mode 4, with the blue box as its default graphic group's content.
    static Worker* createClassFromScratch(GraphObject* parent);

    const XQHRuntimeClass* getMetaClass() const override { return &myClass; }
    GraphObject* createCopy(int mode, GraphObject* parent, int) override {
        return createInstance(parent, this, mode);
    }
    int lookupAttributeIndex(const char* name) const override;
    // A graphic list keeps only names of the node's graphic groups; new graphic settings apply
    // both lists again.
    void attributeChanged(Attribute* attribute, const void* source) override;

    const std::vector<std::string>& graphicsWhenCarrying() const;
    const std::vector<std::string>& graphicsWhenEmpty() const;
    // The list of the state: of n names, entry floor(n × phase) is the one group shown; an
    // empty list shows the groups of VisibleGraphics. Phase in [0, 1).
    void selectGraphics(double phase, bool carrying);
};
