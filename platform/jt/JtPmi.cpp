/*
 * Appends design groups, model views and associations to three separate lists in call order,
 * duplicates included, and sets the modified flag after each addition.
 */
#include "platform/jt/JtPmi.h"

const JtType* JtPmiAttribute::classType() {
    static const JtType type(Jt::toolkitTypeId(29), "JtPmiAttribute", JtAttribute::classType(),
                             sizeof(JtPmiAttribute), Jt::createDefault<JtPmiAttribute>);
    return &type;
}

void JtPmiAttribute::addDesignGroup(const JtPmiDesignGroup& group) {
    designGroups_.push_back(group);
    setModifiedFlag(true);
}

void JtPmiAttribute::addModelView(const JtPmiModelView& view) {
    modelViews_.push_back(view);
    setModifiedFlag(true);
}

void JtPmiAttribute::addAssociation(const JtPmiAssociation& association) {
    associations_.push_back(association);
    setModifiedFlag(true);
}

// The copied vectors belong to the clone, so later additions to either attribute leave the other's
// lists alone.
JtRef<JtBase> JtPmiAttribute::_virtualClone() const {
    return new JtPmiAttribute(*this);
}
