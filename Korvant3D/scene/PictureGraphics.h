// Pictures as 3D graphics: image files as textured plates, the pictures of charts and rendered
// texts as textured quads. Every picture graphic is centred on the origin in x and y.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/graphics/DCoordinate3d.h"
#include "platform/jt/JtNode.h"
#include "platform/jt/JtRenderEnums.h"

#include <QSize>

#include <cstdint>

class JtTexImage;
class QImage;
class QString;

// A texture its owner keeps between pictures (a chart keeps one), so that a new picture
// replaces the pixels of the same texture instead of making another.
using TextureSlot = JtRef<JtTexImage>;

// The picture colour of a plate without a coloured frame.
inline constexpr std::int32_t noPictureColour = -1;
// Textures have no side beyond this.
inline constexpr int largestPictureSide = 2048;

// The size a picture of the proportion (height / width) is reduced to before it becomes a
// texture: a longer side beyond the largest becomes the largest and the other follows the
// proportion (truncated, at least 1 pixel). A square stays as it is unless `squaresToo`.
KORVANT_3D_API QSize reducedPictureSize(const QSize& size, double proportion, bool squaresToo);

// The one builder of picture geometry, size (x, y, z) centred on the origin, the picture
// repeating repeatX and repeatY times, magnified linearly and minified by the filter given, with
// its mip levels, and laid over the surface (decal). With a slot the texture is the slot's (made
// and kept in it when empty, and then given its later pictures in the same texture of the
// contexts); without one it is the graphic's own, kept compressed. Without a picture the slot
// is emptied and the geometry is untextured.
// Double-sided: a group of the top face at z / 2 and the bottom face at -z / 2 reading right
// from below, with four side faces for a thickness, in the picture colour when one is given.
// Single-sided with a thickness: a group of the top face over a body, a grey box, or with a
// picture colour (bits 0 to 23; bits 28 to 31 leave walls out) a tray whose rim stands 2 mm
// above the picture. Single-sided without a thickness: the one quad at -z / 2.
KORVANT_3D_API JtRef<JtNode> createImageGraphic(const QImage& picture, JtTexFilterType minification,
                                                TextureSlot* slot, bool doubleSided,
                                                const DCoordinate3d& size, double repeatX,
                                                double repeatY, std::int32_t pictureColour);
// An image file on a plate of the width and height, the picture repeating every tile. A plate
// or tile measure of 0 (or less) follows from the other by the picture's proportion; a tile
// without any positive measure is the whole plate. None when the file holds no picture Qt
// reads, or for a plate without a positive measure or with a measure that is not finite.
KORVANT_3D_API JtRef<JtNode> createImageGraphicFromFile(const QString& imageFile, double width,
                                                        double height, double thickness,
                                                        bool doubleSided, double tileWidth,
                                                        double tileHeight);
// The picture once, unreduced and single-sided, on the slot's texture; none for an empty
// picture.
KORVANT_3D_API JtRef<JtNode> createImageGraphicFromBitmap(TextureSlot* slot, const QImage& picture,
                                                          const DCoordinate3d& size);
