// The hierarchy by separators: one assembly for the file and below it one part per Separator
// that holds shapes and a coordinate, material or binding node of its own. Each part carries a
// SeparatorPartData record of what describes the separator's look, and no shapes.
#pragma once

#include "Meshvert/frontend/SourceProperties.h"
#include "platform/mshk/MshkClientData.h"

#include <array>
#include <cstdint>
#include <string>

class MshkAssembly;

namespace meshvert {

class QvCoordinate3;
class QvGroup;
class QvMaterial;
class QvNode;
class QvSeparator;

class SeparatorPartData : public MshkClientData {
public:
    // Holds a reference on the scene, whose nodes the record points at.
    SeparatorPartData(QvGroup& scene, const QvNode& separator, std::string name);

    // A separator of its own whose only child is the scene's separator.
    const QvSeparator& holder() const { return *holder_; }
    const QvNode& separator() const { return separator_; }
    const std::string& name() const { return name_; }

    std::int16_t vertexOrdering = 0;
    // Red, green, blue and alpha.
    std::array<float, 4> ambient{0.2f, 0.2f, 0.2f, 1.0f};
    std::array<float, 4> diffuse{0.8f, 0.8f, 0.8f, 1.0f};
    std::array<float, 4> specular{0.1f, 0.1f, 0.1f, 1.0f};
    std::array<float, 4> emissive{0.1f, 0.1f, 0.1f, 1.0f};
    const QvCoordinate3* coordinates = nullptr;
    const QvMaterial* material = nullptr;

protected:
    ~SeparatorPartData() override;

private:
    QvGroup& scene_;
    QvSeparator* holder_;
    const QvNode& separator_;
    std::string name_;
};

// The assembly named by the root name with one reference; its parts are named by the
// separator's DEF name, else the first DEF name below it, else "part %d".
MshkAssembly* translateBySeparator(QvGroup* root, const std::string& rootName,
                                   const TranslatorIdentity& identity);

} // namespace meshvert
