// The line from the start of a connector being drawn to its loose end, which follows the
// pointer. A plain object beside the start object draws it, in the width and colour of the
// connector's class; it is never picked, so that the object under the pointer is found through
// it, and never copied with its frame. The object goes with the line.
#pragma once

#include "Korvant3D/model/GenObjLink.h"
#include "Korvant3D/objects/VisualEdge.h"

#include <cstdint>
#include <memory>

class GraphObject;

class KORVANT_3D_API ConnectorRubberBand final : public VisualEdge {
public:
    static constexpr const char* lineObjectName = "RubberBand";

    // A negative width (a class whose connectors are hidden) draws the thinnest line: the user
    // sees what is being drawn all the same.
    ConnectorRubberBand(const ConnectorEnd& start, const ConnectorEnd& looseEnd, std::int32_t width,
                        std::uint32_t color);
    ~ConnectorRubberBand() override;

    // Null before the first drawing, and without a start object.
    GraphObject* lineObject() const { return line_ ? line_->object() : nullptr; }
    void rebuild() override;

private:
    std::unique_ptr<GenObjLink<GraphObject>> line_;
};
