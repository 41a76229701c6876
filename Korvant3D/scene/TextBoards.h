// Texts in the 3D scene as boards: the text rendered into a picture (Tahoma, 48 pixels, in the
// text colour on the background colour, both 0x00BBGGRR) on a flat single-sided plate of the
// depth, framed in the colour word. Boards are none without an application that has fonts and
// for a text whose picture is too large to be made.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "Korvant3D/scene/PictureGraphics.h"

#include <cstdint>

// Lines separated by line feeds, aligned left (0), centred (1) or right (2) (another alignment
// draws none), on a board of the width (exactly -1: each line 0.5 high), lying beside the origin
// on the side the alignment names. None for another width that is not positive.
KORVANT_3D_API JtRef<JtNode> createTextBoard(const QString& text, std::uint32_t textColour,
                                             std::uint32_t backgroundColour, int alignment,
                                             double width, double depth);
// An object's caption of several lines: each line 0.2 high per row unit less 0.1 in all, its
// top-left corner at the origin, on the owner's texture. None for 0 row units.
KORVANT_3D_API JtRef<JtNode> createCaptionBoard(TextureSlot* slot, const QString& text,
                                                std::uint32_t textColour,
                                                std::uint32_t backgroundColour, std::int32_t flags,
                                                std::uint8_t rowUnits, double depth);
// One label of a row of labels: it starts at the running offset (a first label at 0 or less),
// which grows by its width unless it is the closing one; joined labels leave out the walls
// between them. None for 0 row units.
KORVANT_3D_API JtRef<JtNode> createLabelBoard(TextureSlot* slot, const QString& text,
                                              std::uint32_t textColour,
                                              std::uint32_t backgroundColour, std::int32_t flags,
                                              std::uint8_t rowUnits, double depth,
                                              double& runningOffset, bool closing);
// One line fitted into a board of the size, centred on the origin. None for a size without a
// positive width and height.
KORVANT_3D_API JtRef<JtNode> createFittedTextBoard(TextureSlot* slot, const QString& text,
                                                   std::uint32_t textColour,
                                                   std::uint32_t backgroundColour, int alignment,
                                                   const DCoordinate3d& boardSize);
