/*
 * Gives new partitions the version set last, through one static value that the default constructor
 * copies; partitions that already exist keep their own.
 */
#include "platform/jt/JtPartition.h"

#include "platform/jt/JtType.h"

const JtType* JtPartition::classType() {
    static const JtType type(Jt::toolkitTypeId(60), "JtPartition", JtAssemblyNode::classType(),
                             sizeof(JtPartition), Jt::createDefault<JtPartition>);
    return &type;
}

JtPartition::Version& JtPartition::nextVersion() {
    // Made on first use, so it is ready even for partitions constructed during static
    // initialization.
    static Version version;
    return version;
}

void JtPartition::setVersion(std::uint8_t major, std::uint8_t minor) {
    nextVersion() = {major, minor};
}

JtRef<JtBase> JtPartition::_virtualClone() const {
    return new JtPartition(*this);
}
