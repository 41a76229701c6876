// The view, camera and display-option commands of a 3D view window: the camera fitted to the
// scene, the selection or a standard direction, the camera written as method text, a camera
// riding on an object, the camera marks stored, managed and applied, the window's display
// options (planning view, names, labels, connections, grid, outside graphics, shadows,
// wireframe, obstacles with the choice of their levels), the model's snapping, aligning the
// selection to the grid and the grid's settings.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/shell/View3DCommand.h"

#include <string>

class OptView;

class KORVANT_3D_API ViewDisplayCommands {
public:
    static constexpr unsigned viewAll = 35128;
    static constexpr unsigned zoomToObjects = 35060;
    static constexpr unsigned configureView = 35255;
    static constexpr unsigned planningView = 35048;
    static constexpr unsigned showNames = 35049;
    static constexpr unsigned showLabels = 35050;
    static constexpr unsigned showConnections = 35051;
    static constexpr unsigned showGrid = 35052;
    static constexpr unsigned showExternalGraphics = 35056;
    static constexpr unsigned showPointClouds = 35053;
    static constexpr unsigned showShadows = 35054;
    static constexpr unsigned inheritOptions = 35055;
    static constexpr unsigned drawWireframes = 35036;
    static constexpr unsigned showObstacles = 35037;
    static constexpr unsigned attachCamera = 35101;
    static constexpr unsigned detachCamera = 35102;
    static constexpr unsigned alignToGrid = 35029;
    static constexpr unsigned markCamera = 35137;
    static constexpr unsigned manageCameraMarks = 35277;
    // Applying camera mark 0 to 39.
    static constexpr unsigned firstCameraMark = 35278;
    static constexpr unsigned lastCameraMark = 35317;
    static constexpr unsigned gridSettings = 35093;
    static constexpr unsigned addToCameraPath = 35141;
    static constexpr unsigned animateCamera = 35142;
    static constexpr unsigned gridOrientation = 35058;
    // The model's snapping to the grid and to objects, switched on and off.
    static constexpr unsigned snapToGrid = 35113;
    static constexpr unsigned snapToObjects = 35115;

    static std::span<const View3DCommand> table();
    // The method-text call that puts the view's camera back: the eye, the angles about x and z
    // in degrees, and the shown object's path.
    static std::string configureViewText(const OptView& view, bool german);
    // The standard view of a command: 0 right, 1 back, 2 top, 3 left, 4 front, 5 bottom; -1 for
    // another command.
    static int standardViewOf(unsigned command);
};
