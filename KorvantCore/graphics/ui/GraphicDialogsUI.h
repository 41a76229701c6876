// The vector-graphics windows: the graphic settings dialog of the user-interface library, the
// question for the layer to delete, and the poly-curve defaults beside a curve being drawn.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/graphics/GraphicDialogs.h"

class CNwGraphicDisplay;

class KORVANT_CORE_API GraphicDialogsUI final : public GraphicDialogs {
public:
    bool editAttributes(GraphicAttributes& values, bool defaults) override;
    std::optional<std::u16string> askLayer(const std::u16string& preset) override;
    void openPolyCurveDefaults(double height, int restrictionCount, double restrictionAngle,
                               bool unrestricted, int pointCount) override;
    void closePolyCurveDefaults() override;
    void takePolyCurveDefaults() override;
    void showPolyCurveSegment(double length, double angle, double radius, double curveAngle,
                              ArcEditingState state) override;
    void preparePolyCurveFields(ArcEditingState state, int pointCount, bool lineAfterArc) override;
    void fixPolyCurveCornerLine() override;
    void openCurveSegments(std::unique_ptr<NodeSegmentsOwner> owner) override;

    // The dialog's fields as the editor takes them, and the other way round.
    static GraphicAttributes valuesOf(const CNwGraphicDisplay& dialog);
    static void fill(CNwGraphicDisplay& dialog, const GraphicAttributes& values);

    // The vector-graphics windows from now on.
    static void install();
};
