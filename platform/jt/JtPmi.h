// Product manufacturing information of a node: design groups, model views (saved views of the
// model: where the eye is and what it looks at) and the associations that tie them together.
// The records are kept field by field as their makers give them.
#pragma once

#include "platform/jt/JtAttribute.h"
#include "platform/jt/JtString.h"

#include <array>
#include <cstdint>
#include <vector>

struct JT_API JtPmiDesignGroup {
    std::int32_t id = 0;
    std::int32_t kind = 1;
    JtString name;
    std::int32_t flags = 0;
    std::int64_t reserved = 0;
    friend bool operator==(const JtPmiDesignGroup&, const JtPmiDesignGroup&) = default;
};

struct JT_API JtPmiModelView {
    std::int32_t id = 0;
    // The view direction (x, y, z) and a fourth value.
    std::array<float, 4> direction{0, 0, -1, 1};
    std::array<float, 3> eye{};
    std::array<float, 3> target{};
    std::array<float, 3> extent{};
    float scale = 0;
    float aspect = 0;
    std::int32_t mode = 0;
    std::int32_t flags = 0;
    std::int32_t viewId = 0;
    JtString name;
    friend bool operator==(const JtPmiModelView&, const JtPmiModelView&) = default;
};

struct JT_API JtPmiAssociation {
    std::array<std::int32_t, 12> values{};
    std::array<std::int32_t, 4> arguments{};
    friend bool operator==(const JtPmiAssociation&, const JtPmiAssociation&) = default;
};

class JT_API JtPmiAttribute : public JtAttribute {
    JT_DECLARE_TYPE
public:
    JtPmiAttribute() = default;

    void addDesignGroup(const JtPmiDesignGroup& group);
    void addModelView(const JtPmiModelView& view);
    void addAssociation(const JtPmiAssociation& association);
    const std::vector<JtPmiDesignGroup>& designGroups() const { return designGroups_; }
    const std::vector<JtPmiModelView>& modelViews() const { return modelViews_; }
    const std::vector<JtPmiAssociation>& associations() const { return associations_; }

    JtRef<JtBase> _virtualClone() const override;

private:
    std::vector<JtPmiDesignGroup> designGroups_;
    std::vector<JtPmiModelView> modelViews_;
    std::vector<JtPmiAssociation> associations_;
};
