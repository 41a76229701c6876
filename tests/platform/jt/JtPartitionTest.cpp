/*
 * Checks that a partition takes the version in force when it is constructed, and that the factory
 * finds its type by its type ID.
 */
#include "platform/jt/JtPartition.h"

#include "platform/jt/JtFactory.h"

#include <gtest/gtest.h>

namespace {

TEST(JtPartition, NewPartitionsTakeTheVersionSetLast) {
    JtPartition::setVersion(9, 5);
    JtRef<JtPartition> older(new JtPartition);
    // The version is set on the class, not on an object, so this change must leave the partition
    // already made at {9, 5}.
    JtPartition::setVersion(10, 1);
    JtRef<JtPartition> current(new JtPartition);
    EXPECT_EQ(older->version(), (JtPartition::Version{9, 5}));
    EXPECT_EQ(current->version(), (JtPartition::Version{10, 1}));
    // A copy keeps the version it was made in.
    JtRef<JtBase> copy = older->_virtualClone();
    EXPECT_EQ(static_cast<JtPartition&>(*copy).version(), (JtPartition::Version{9, 5}));
}

TEST(JtPartition, IsAnAssemblyTheFactoryKnows) {
    JtRef<JtPartition> partition(new JtPartition);
    EXPECT_TRUE(partition->isA(JtAssemblyNode::classType()));
    EXPECT_EQ(JtFactory::findType(JtPartition::classTypeID()), JtPartition::classType());
    EXPECT_NE(JtFactory::findType(JtAssemblyNode::classTypeID()), JtPartition::classType());
}

} // namespace
