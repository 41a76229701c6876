#include "Korvant3D/scene/GraphicGroups.h"

#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/NodeNames.h"
#include "KorvantCore/util/NameCompare.h"

#include <string>

namespace {

// What the views call the state group.
const JtString stateGroupDisplayName(u"states");

bool isGraphicGroup(const JtNode* node) {
    return node && node->type() == KvGraphic::classType();
}

} // namespace

KvGraphic* findGraphicGroup(const KvObject& node, const JtString& name) {
    const std::string wanted = name.toUtf8();
    for (int i = 0; isGraphicGroup(node.child(i)); ++i) {
        auto* group = static_cast<KvGraphic*>(node.child(i));
        const std::string groupName = getJtNodeName(*group).toUtf8();
        if (compareNamesNoCase(groupName.c_str(), wanted.c_str()) == 0)
            return group;
    }
    return nullptr;
}

KvGraphic* getDefaultGraphicGroup(const KvObject& node) {
    return isGraphicGroup(node.child(0)) ? static_cast<KvGraphic*>(node.child(0)) : nullptr;
}

int lastGraphicGroupIndex(const KvObject& node) {
    for (int i = node.numChildren() - 1; i >= 0; --i) {
        if (isGraphicGroup(node.child(i)))
            return i;
    }
    return -1;
}

JtString makeUniqueGraphicGroupName(const KvObject& node, const JtString& name) {
    if (name == stateGroupDisplayName)
        return JtString(name.text() + u"1");
    JtString candidate = name;
    for (int counter = 1; findGraphicGroup(node, candidate); ++counter) {
        const std::string digits = std::to_string(counter);
        candidate = JtString(name.text() + std::u16string(digits.begin(), digits.end()));
    }
    return candidate;
}

KvGraphic* getOrCreateGraphicGroup(KvObject& node, const JtString& name) {
    if (KvGraphic* found =
            name.isEmpty() ? getDefaultGraphicGroup(node) : findGraphicGroup(node, name))
        return found;
    if (getDefaultGraphicGroup(node)) {
        JtRef<KvGraphic> group(new KvGraphic(makeUniqueGraphicGroupName(node, name)));
        group->setTravMask(0);
        return node.insertChild(lastGraphicGroupIndex(node) + 1, group) ? group.get() : nullptr;
    }
    JtRef<KvGraphic> group(new KvGraphic);
    return node.insertChild(0, group) ? group.get() : nullptr;
}
