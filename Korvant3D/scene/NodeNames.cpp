/*
 * Stores a node's name as a string property atom and builds lookups and a recursive visit on top
 * of it. The UTF-8 getter reads through getJtNodeName, and both child searches call that getter
 * for each child they compare. No state is kept between calls.
 */
#include "Korvant3D/scene/NodeNames.h"

#include "Korvant3D/scene/KvContent.h"
#include "Korvant3D/scene/KvObject.h"
#include "KorvantCore/util/NameCompare.h"
#include "platform/jt/JtGroup.h"
#include "platform/jt/JtProperty.h"

#include <QFileInfo>
#include <QString>

JtString getJtNodeName(const JtNode& node) {
    const JtPropAtom* value = node.propValue(Jt::jtPropName().get());
    // The static_cast below depends on this type test. A value of another type reads as the empty
    // name.
    if (!value || value->type() != JtStringPropAtom::classType())
        return {};
    return static_cast<const JtStringPropAtom*>(value)->value();
}

void setJtNodeName(JtNode& node, const JtString& name) {
    if (name.isEmpty())
        node.removeProp(Jt::jtPropName().get());
    else
        node.addProp(Jt::jtPropName(), JtRef<JtPropAtom>(new JtStringPropAtom(name)));
}

// Names as UTF-8, finding children by name and visiting a subtree.
namespace {

const JtGroup* asGroup(const JtNode& node) {
    return node.isA(JtGroup::classType()) ? static_cast<const JtGroup*>(&node) : nullptr;
}

} // namespace

std::string graphicNameOfFile(const QString& path) {
    QString name = QFileInfo(path).fileName().left(259);
    const qsizetype dot = name.lastIndexOf(u'.');
    // Only the last dot counts: "part.v2.jt" gives "part.v2", and ".jt" gives the empty name.
    if (dot >= 0)
        name.truncate(dot);
    return name.toStdString();
}

std::string getJtNodeNameUtf8(const JtNode& node) {
    return getJtNodeName(node).toUtf8();
}

int findChildByName(const JtNode& node, const char* name) {
    const JtGroup* group = asGroup(node);
    if (!group || !name)
        return -1;
    for (int i = 0; i < group->numChildren(); ++i) {
        if (compareNamesNoCase(getJtNodeNameUtf8(*group->child(i)).c_str(), name) == 0)
            return i;
    }
    return -1;
}

int findLastDisplayChild(const JtNode& node) {
    const JtGroup* group = asGroup(node);
    // A node that is no group starts at -1, so the loop body never runs.
    for (int i = group ? group->numChildren() - 1 : -1; i >= 0; --i) {
        if (getJtNodeNameUtf8(*group->child(i)) == "display")
            return i;
    }
    return -1;
}

bool visitSceneTree(JtNode& node, const std::function<bool(JtNode&)>& callback,
                    bool descendIntoStops) {
    // The types are compared exactly, and the starting node is tested too, so a visit begun at an
    // object node can end without a call.
    if (!descendIntoStops &&
        (node.type() == KvContent::classType() || node.type() == KvObject::classType()))
        return true;
    if (!callback(node))
        return false;
    const JtGroup* group = asGroup(node);
    bool all = true;
    // The callback may change the children: the count is read anew each time.
    for (int i = 0; group && i < group->numChildren(); ++i) {
        // A false answer cuts off only the subtree below that child; its siblings are still
        // visited.
        if (!visitSceneTree(*group->child(i), callback, descendIntoStops))
            all = false;
    }
    return all;
}
