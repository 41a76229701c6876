// The importer of the repair crews that end a station's failures.
#pragma once

#include "KorvantCore/broker/ResImporter.h"
#include "KorvantCore/objects/Node.h"

class KORVANT_CORE_API ImpDisrupt : public ResImporter {
public:
    static constexpr std::uint32_t name = 8194;

    ImpDisrupt(Node& owner, const ImpDisrupt* origin, Way way) : ResImporter(owner, origin, way) {}

    std::unique_ptr<ResImporter> clone(Node& owner, Way way) const override;
    Kind kind() const override { return failureKind; }
    std::uint32_t nameText() const override { return name; }
    const char* blockKeyword() const override { return "imp_disrupt"; }
    std::uint8_t activeSwitch() const override { return Node::failureImporterActive; }
    int usageKind() const override { return 3; }
};
