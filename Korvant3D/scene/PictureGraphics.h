// Flat graphics that carry a picture: an image on a plate, and typed text rendered onto one.
// The plate lies on the floor from the origin, its width along x and its height along y, the
// picture facing up on its top at the thickness.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "platform/jt/JtNode.h"

#include <QImage>
#include <QString>

#include <cstdint>

// The picture repeats every tile; a plate or tile measure of 0 (or less) follows from the other
// by the picture's proportions. With both sides the bottom shows the picture too; a thickness
// closes the edges. Null for an empty picture or when both plate measures are 0.
KORVANT_3D_API JtRef<JtNode> createTexturedPlate(const QImage& picture, double width, double height,
                                                 double thickness, bool bothSides, double tileWidth,
                                                 double tileHeight);
// The same from an image file; null when the file holds no picture Qt can read.
KORVANT_3D_API JtRef<JtNode> createTexturedPlate(const QString& imageFile, double width,
                                                 double height, double thickness, bool bothSides,
                                                 double tileWidth, double tileHeight);
// The text's lines in the text colour on the background colour (both 0x00BBGGRR), aligned left
// (0), centred (1) or right (2), on a plate of that width (a negative width: 0.2 m a line) and
// thickness, shown on its top. Null for an empty text, and without an application that has fonts.
KORVANT_3D_API JtRef<JtNode> createTextGraphic(const QString& text, std::uint32_t textColour,
                                               std::uint32_t backgroundColour, int alignment,
                                               double width, double thickness);
