// The shapes that displays and controls are drawn with, grey (a material colours them): a box
// with a bevelled top, a downward triangle, a circle sector standing on the x-y plane, and a
// square column or a flat square. Centred on the origin in x and y, their bottom on z = 0.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtNode.h"

#include <cstdint>

// A box of x × y × z whose sides stand straight up to half its height and then slope in to a
// top face smaller by the bevel on every side. None for a size without positive measures.
KORVANT_3D_API JtRef<JtNode> createBevelledBox(double x, double y, double z, double bevel);
// A triangle pointing down the y axis, `width` wide and half as high, as thick as given.
KORVANT_3D_API JtRef<JtNode> createDownTriangle(double width, double thickness);
// The sector of the circle of the diameter from the start angle to the end angle (radians,
// counted from the x axis towards y), swept up by the height. Equal angles give the one wall
// from the centre to the rim.
KORVANT_3D_API JtRef<JtNode> createSectorPrism(double diameter, double startAngle, double endAngle,
                                               double height);
// A square column of the side and height, or a flat square for a height of 0.
KORVANT_3D_API JtRef<JtNode> createSquareColumn(double side, double height);
// A cylinder of the radius and height, or a flat disc for a height below a millionth.
KORVANT_3D_API JtRef<JtNode> createCylinderOrDisc(double radius, double height);
// A material of the colour (0x00BBGGRR) and transparency (0 opaque) in place of the node's.
KORVANT_3D_API void colourNode(JtNode& node, std::uint32_t colour, double transparency);
