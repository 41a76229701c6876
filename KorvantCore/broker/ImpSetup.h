// The importer of the resources that a station's set-up needs.
#pragma once

#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/objects/Node.h"

class KORVANT_CORE_API ImpSetup : public ResImporter {
public:
    static constexpr std::uint32_t name = 8879;

    ImpSetup(Node& owner, const ImpSetup* origin, Way way) : ResImporter(owner, origin, way) {}
    // A set-up importer of its own for a station whose processing importer stops serving the
    // set-up: a duplicate of that importer's settings.
    ImpSetup(Node& owner, const ResImporter& processing);

    std::unique_ptr<ResImporter> clone(Node& owner, Way way) const override;
    Kind kind() const override { return setupKind; }
    std::uint32_t nameText() const override { return name; }
    const char* blockKeyword() const override { return "imp_setup"; }
    std::uint8_t activeSwitch() const override { return Node::setupImporterActive; }
    int usageKind() const override { return 1; }
};
