/*
 * Flattens the assembly tree below a root. Removal walks it depth first, with a stack of one Item
 * for each assembly on the path from the root. Each kept assembly or other entity met is handed to
 * the nearest kept Item, and takes on the matrices and light copies of the removed Items between
 * while those are still on the stack. Handed-over entities wait in the kept Item's collected list
 * and become its children only when the walk below that assembly is over.
 */
#include "Meshvert/parsers/vrml2/ExtraNodeRemoval.h"

#include "Meshvert/parsers/vrml2/MshkHold.h"
#include "Meshvert/parsers/vrml2/VrmlMatrix.h"
#include "platform/mshk/MshkAttribute.h"
#include "platform/mshk/MshkEntityFactory.h"
#include "platform/mshk/MshkHierarchy.h"
#include "platform/mshk/MshkLight.h"
#include "platform/mshk/MshkProperty.h"

#include <memory>
#include <string>
#include <vector>

namespace meshvert {

namespace {

constexpr std::string_view kTransformName = "Transform";
constexpr const char* kDisableKey = "JT_LIGHT_DISABLE";

// The 16 values of the node's transform; false when it has none.
bool matrixOf(MshkHierarchy& node, Matrix4f& matrix) {
    MshkTransform* transform = nullptr;
    if (!node.getTransform(transform))
        return false;
    MshkHold<MshkTransform> held(transform);
    double* values = nullptr;
    if (!held->getMatrix(values))
        return false;
    // The matrix is written only here, after both queries have succeeded, so on false the caller's
    // values are untouched.
    for (int i = 0; i < 16; ++i)
        matrix[i] = static_cast<float>(values[i]);
    MshkEntityFactory::deleteMemory(values);
    return true;
}

// One assembly on the path from the root.
struct Item {
    // Not held here: the children list of the processChildren call that made the item holds the
    // assembly for as long as the item is on the stack.
    MshkAssembly* entity = nullptr;
    // Stays true for the root, so the search for a kept ancestor always ends at one.
    bool keep = true;
    bool hasMatrix = false;
    Matrix4f matrix = identityMatrix();
    std::vector<MshkHold<MshkLight>> lights;
    std::vector<MshkHold<MshkHierarchy>> collected;
};

// A light of a removed assembly, copied for an entity that moves out of it.
MshkHold<MshkInfiniteLight> copyLight(MshkLight& light) {
    MshkHold<MshkInfiniteLight> copy(MshkEntityFactory::createInfiniteLight());
    if (!copy)
        return copy;
    const std::string name = light.getName().toUtf8();
    if (!name.empty())
        copy->setName(name.c_str());
    MshkString disabled;
    // The property is copied only if the light has it, as 1 when its text is exactly "1" and as 0
    // otherwise.
    if (light.getProperty(kDisableKey, disabled)) {
        MshkHold<MshkProperty> property(
            MshkEntityFactory::createProperty(kDisableKey, disabled.toUtf8() == "1" ? 1 : 0, 1, 1));
        copy->addProperty(property.get());
    }
    copy->setAmbient(light.getAmbient());
    copy->setDiffuse(light.getDiffuse());
    copy->setSpecular(light.getSpecular());
    // Only an infinite light has a direction to pass on; for another kind the copy keeps the one
    // it was created with.
    if (auto* infinite = dynamic_cast<MshkInfiniteLight*>(&light))
        copy->setDirection(infinite->getDirection());
    if (light.getIntensity() != 0)
        copy->setIntensity(light.getIntensity());
    return copy;
}

class Removal {
public:
    explicit Removal(MshkAssembly& root) {
        auto item = std::make_unique<Item>();
        item->entity = &root;
        stack_.push_back(std::move(item));
    }

    // The root is not the child of any processChildren call, so its collected entities are added
    // here.
    void run() {
        processChildren(*stack_.front()->entity);
        addCollected(*stack_.front());
    }

private:
    static void addCollected(Item& item) {
        for (const auto& entity : item.collected)
            item.entity->addChild(entity.get());
        item.collected.clear();
    }

    // Hangs the entity on the nearest kept assembly above it and gives it the placement and
    // lights of the removed ones between.
    void attachToKeptAncestor(MshkHierarchy& entity) {
        // With the root kept and A and B below it removed, kept ends at 1: the root collects the
        // entity, and the loop below folds in B, then A. If the direct parent is kept, kept equals
        // the stack size and the loop does nothing.
        std::size_t kept = stack_.size();
        while (kept > 0 && !stack_[kept - 1]->keep)
            --kept;
        if (kept == 0)
            return;
        stack_[kept - 1]->collected.push_back(MshkHold<MshkHierarchy>::shared(&entity));
        // The entity's own placement first, then the removed assemblies' from the innermost
        // out, as row vectors take them.
        Matrix4f placement = identityMatrix();
        // The result can be ignored, because an entity without a transform leaves the identity in
        // place.
        matrixOf(entity, placement);
        std::vector<MshkHold<MshkInfiniteLight>> lights;
        for (std::size_t i = stack_.size(); i > kept; --i) {
            const Item& removed = *stack_[i - 1];
            if (removed.hasMatrix)
                placement = multiply(placement, removed.matrix);
            for (const auto& light : removed.lights)
                if (auto copy = copyLight(*light))
                    lights.push_back(std::move(copy));
        }
        MshkHold<MshkTransform> transform(MshkEntityFactory::createTransform(placement.data()));
        entity.setTransform(transform.get());
        for (const auto& light : lights)
            entity.addAttribute(light.get());
    }

    void processChildren(MshkAssembly& entity) {
        // The children are held for the whole loop, since the stack items point at them and a
        // removed assembly's own children are taken off it further down.
        std::vector<MshkHold<MshkHierarchy>> children;
        for (int i = 0; i < entity.numChildren(); ++i) {
            MshkHierarchy* child = nullptr;
            if (entity.getChild(i, child) && child)
                children.emplace_back(child);
        }
        for (const auto& child : children) {
            auto* assembly = dynamic_cast<MshkAssembly*>(child.get());
            if (!assembly) {
                // Anything that is not an assembly moves as a whole; nothing below it is visited.
                attachToKeptAncestor(*child);
                continue;
            }
            auto item = std::make_unique<Item>();
            item->entity = assembly;
            item->keep = classifyAssembly(*assembly) != AssemblyClass::Remove;
            // Done before the item goes on the stack, or the assembly would be found as its own
            // kept ancestor.
            if (item->keep)
                attachToKeptAncestor(*assembly);
            // The matrix and lights are gathered for every assembly but read only for removed
            // ones; a kept assembly still carries its own.
            item->hasMatrix = matrixOf(*assembly, item->matrix);
            const int lightCount = assembly->numAttributes(MshkEntity::LIGHT);
            for (int i = 0; i < lightCount; ++i) {
                MshkAttribute* light = nullptr;
                if (assembly->getAttribute(i, MshkEntity::LIGHT, light) && light)
                    item->lights.emplace_back(static_cast<MshkLight*>(light));
            }
            stack_.push_back(std::move(item));
            processChildren(*assembly);
            // The item leaves the stack once its subtree is done, so that the next sibling does
            // not inherit its matrix and lights.
            std::unique_ptr<Item> done = std::move(stack_.back());
            stack_.pop_back();
            if (done->keep) {
                addCollected(*done);
                continue;
            }
            // The emptied assembly itself stays where it is.
            for (int i = assembly->numChildren() - 1; i >= 0; --i) {
                MshkHierarchy* grandchild = nullptr;
                if (assembly->getChild(i, grandchild) && grandchild) {
                    MshkHold<MshkHierarchy> held(grandchild);
                    assembly->removeChild(grandchild);
                }
            }
        }
    }

    // The path from the root to the assembly being walked, with the root at the front and the
    // innermost at the back.
    std::vector<std::unique_ptr<Item>> stack_;
};

} // namespace

AssemblyClass classifyAssembly(MshkAssembly& assembly) {
    const std::string name = assembly.getName().toUtf8();
    // The name decides first, in exact case: "Transform12" goes on to the matrix test, while
    // "transform12" or "Transform Instance" is kept whatever its matrix.
    if (name.empty() || name.find("Instance") != std::string::npos ||
        name.compare(0, kTransformName.size(), kTransformName) != 0)
        return AssemblyClass::Keep;
    Matrix4f matrix;
    if (!matrixOf(assembly, matrix))
        return AssemblyClass::Remove;
    // These are the indexes of the upper left 3x3 block, which holds rotation and scale. The
    // translation, at 12 to 14 for row vectors, is left out, so any amount of it still allows
    // removal.
    static constexpr int kRotation[9] = {0, 1, 2, 4, 5, 6, 8, 9, 10};
    static constexpr float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    // The comparison is exact: a scale of 1.001 on one axis is enough to keep the assembly.
    for (int k = 0; k < 9; ++k)
        if (matrix[kRotation[k]] != kIdentity[k])
            return AssemblyClass::KeepTransformed;
    return AssemblyClass::Remove;
}

void removeExtraNodes(MshkAssembly& root) {
    Removal(root).run();
}

} // namespace meshvert
