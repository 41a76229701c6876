// The top node of a stored scene: an assembly that is written as one JT partition. New
// partitions take the JT version set last (10.1 unless set otherwise).
#pragma once

#include "platform/jt/JtHierarchy.h"

#include <cstdint>

class JT_API JtPartition : public JtAssemblyNode {
    JT_DECLARE_TYPE
public:
    struct Version {
        std::uint8_t major = 10;
        std::uint8_t minor = 1;
        bool operator==(const Version&) const = default;
    };

    JtPartition() : version_(nextVersion()) {}

    // The version of partitions made from now on.
    static void setVersion(std::uint8_t major, std::uint8_t minor);
    const Version& version() const { return version_; }
    // The version of this partition, as a stored one is read back.
    void setPartitionVersion(const Version& version) { version_ = version; }

    JtRef<JtBase> _virtualClone() const override;

protected:
    JtPartition(const JtPartition&) = default;

private:
    static Version& nextVersion();

    Version version_;
};
