/*
 * Puts an image file on a plate, either fitted or tiled, and stands the plate on the floor or a
 * wall. create() copies the controls into the settings shared through remembered(), then checks
 * plate size, thickness, tile size and file in that order, and stops at the first one that fails.
 * Only then is the graphic made, turned by wallTurn() and inserted. The two radio buttons choose
 * the mode and, through showTileControls(), whether the tile sizes can be seen.
 */
#include "Korvant3D/dialogs/DlgPrimTextureBox.h"

#include "Korvant3D/dialogs/DialogMessage.h"
#include "Korvant3D/dialogs/DlgPrimPlate.h"
#include "Korvant3D/dialogs/PlacedControl.h"
#include "Korvant3D/dialogs/PrimitiveDialogRows.h"
#include "Korvant3D/model/AngleUnits.h"
#include "Korvant3D/pages/PagePlaceholders.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/PictureGraphics.h"
#include "Korvant3D/scene/VectorOperations.h"
#include "KorvantCore/util/MessageBox.h"
#include "KorvantUI/framework/CBaseEdit.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRadioButton>

#include <array>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

namespace {

namespace PR = PrimitiveDialogRows;
using PrimTexture = DlgPrimTextureBox;
using K = DialogControlKind;

// Each group box is sized by the rows it frames, at 18 units a row plus 8: "Plate" covers rows 2
// to 5 and is 80 high, "Texture" covers rows 6 to 10 and is 98 high. Adding a row means changing
// the factor and the later row numbers too. The tile labels have ids of their own because
// showTileControls() must find them.
constexpr std::array<DialogControlRow, 28> primTextureRows = {{
    PR::groupLabel,
    PR::groupList,
    PR::label(1, u"Image:"),
    {PrimTexture::imageId, K::placeholder, 0, 90, PR::top(1), 120, 12},
    {0, K::groupBox, 0, 4, PR::top(2) - 4, 210, 18 * 4 + 8, u"Plate"},
    PR::label(2, u"Orientation:"),
    PR::list(PrimTexture::orientationId, 2),
    PR::label(3, u"Width:"),
    PR::edit(PrimTexture::widthId, 3),
    PR::unit(PrimTexture::widthUnitId, 3),
    PR::label(4, u"Height:"),
    PR::edit(PrimTexture::heightId, 4),
    PR::unit(PrimTexture::heightUnitId, 4),
    PR::label(5, u"Thickness:"),
    PR::edit(PrimTexture::thicknessId, 5),
    PR::unit(PrimTexture::thicknessUnitId, 5),
    {0, K::groupBox, 0, 4, PR::top(6) - 4, 210, 18 * 5 + 8, u"Texture"},
    PR::checkBox(PrimTexture::bothSidesId, 6, u"Show on both sides"),
    {PrimTexture::fitId, K::placeholder, 0, 7, PR::top(7) + 1, 120, 10, u"Fit texture to plate"},
    {PrimTexture::tilingId, K::placeholder, 0, 7, PR::top(8) + 1, 120, 10, u"Tiling"},
    PR::label(9, u"Tile width:", PrimTexture::tileWidthLabelId),
    PR::edit(PrimTexture::tileWidthId, 9),
    PR::unit(PrimTexture::tileWidthUnitId, 9),
    PR::label(10, u"Tile height:", PrimTexture::tileHeightLabelId),
    PR::edit(PrimTexture::tileHeightId, 10),
    PR::unit(PrimTexture::tileHeightUnitId, 10),
    PR::createButton(11),
    PR::cancelButton(11),
}};
constexpr DialogTemplate primTextureLayout{PrimTexture::templateId, 0, PR::width, PR::height(11),
                                           primTextureRows};

// The plate on a wall: the turn of its orientation's list index, none on the floor.
std::optional<Matrix4d> wallTurn(int orientation) {
    // A shift by zero is the identity, the starting point for either turn.
    Matrix4d turn = makeTranslation({0, 0, 0});
    if (orientation == DlgPrimPlate::frontWall) {
        rotateMatrix(turn, {1, 0, 0}, 90 * radiansPerDegree);
        return turn;
    }
    if (orientation == DlgPrimPlate::sideWall) {
        // The axis runs along a cube's diagonal. Its three components of sqrt(1/3) make it a unit
        // vector, as 3 * 1/3 = 1, and a third of a full turn about it carries each coordinate axis
        // onto another, so the plate ends up square to the axes.
        const double third = std::sqrt(1.0 / 3);
        rotateMatrix(turn, {third, -third, -third}, 119.99999999999999 * radiansPerDegree);
        return turn;
    }
    // Any other index means no turn, and create() then leaves the node's transform alone.
    return std::nullopt;
}

// Whether the file opens for reading, or for reading and writing; else the system's reason.
std::optional<std::string> unreadable(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    // "r+b" is tried only after "rb" has failed. Neither mode creates a missing file or empties an
    // existing one, so the test leaves the disk as it was.
    for (const char* mode : {"rb", "r+b"})
        if (std::FILE* file = std::fopen(name.constData(), mode)) {
            std::fclose(file);
            return std::nullopt;
        }
    // This is the reason the second attempt failed. It is copied into a string because strerror()
    // may reuse its buffer on a later call.
    return std::string(std::strerror(errno));
}

} // namespace

DlgPrimTextureBox::Settings& DlgPrimTextureBox::remembered() {
    static Settings settings;
    return settings;
}

DlgPrimTextureBox::DlgPrimTextureBox() : PrimitiveDialog(templateId, u"Create Textured Plate") {
    DialogTemplates::add(primTextureLayout);
}

void DlgPrimTextureBox::makeControls() {
    fillChoices(orientationId);
    replacePlaceholder<CBaseEdit>(*this, imageId)
        ->EnableFileBrowseButton(QString(), DialogMessage::caption(imageFilterText));
    makeLengthEdits({widthId, heightId, thicknessId, tileWidthId, tileHeightId});
    QRadioButton* fitButton = placeRadioButton(*this, fitId);
    QRadioButton* tilingButton = placeRadioButton(*this, tilingId);
    // In tiling mode the tile sizes are shown, in fit mode they are hidden. Hidden edits keep
    // their contents, so switching back and forth loses nothing.
    connect(fitButton, &QAbstractButton::clicked, this, [this] { showTileControls(false); });
    connect(tilingButton, &QAbstractButton::clicked, this, [this] { showTileControls(true); });
}

void DlgPrimTextureBox::showTileControls(bool shown) {
    for (int id : {tileWidthLabelId, tileHeightLabelId, tileWidthId, tileHeightId, tileWidthUnitId,
                   tileHeightUnitId})
        if (QWidget* tile = control(id))
            tile->setVisible(shown);
}

void DlgPrimTextureBox::showValues() {
    Settings& values = remembered();
    // The starting folder is written into the settings themselves, which is why they are not const
    // here; a program in /opt/app gives /opt/app/3D.
    if (values.imageFile.isEmpty())
        values.imageFile = QDir(QCoreApplication::applicationDirPath()).filePath("3D");
    if (CBaseEdit* image = edit(imageId))
        image->setText(values.imageFile);
    setListIndex(orientationId, values.orientation);
    showOptionalLength(widthId, widthUnitId, values.width);
    showOptionalLength(heightId, heightUnitId, values.height);
    showLength(thicknessId, thicknessUnitId, values.thickness);
    setChecked(bothSidesId, values.bothSides);
    setChecked(values.mode == tiling ? tilingId : fitId, true);
    showOptionalLength(tileWidthId, tileWidthUnitId, values.tileWidth);
    showOptionalLength(tileHeightId, tileHeightUnitId, values.tileHeight);
    // Checking a radio button from code does not send clicked, so the handlers from makeControls()
    // do not run and the tile controls have to be matched to the mode here.
    showTileControls(values.mode == tiling);
}

void DlgPrimTextureBox::create() {
    storeGroupEntry();
    Settings& values = remembered();
    if (const CBaseEdit* image = edit(imageId))
        values.imageFile = image->text();
    values.orientation = listIndex(orientationId);
    values.bothSides = isChecked(bothSidesId);
    values.mode = isChecked(tilingId) ? tiling : fit;
    // All sizes are read and stored in either mode, so tile sizes survive a plate that is created
    // fitted.
    values.width = readOptionalLength(widthId);
    values.height = readOptionalLength(heightId);
    values.tileWidth = readOptionalLength(tileWidthId);
    values.tileHeight = readOptionalLength(tileHeightId);
    values.thickness = readLength(thicknessId);
    // An empty size becomes 0, and one positive size is enough: width 2 with an empty height goes
    // on as 2 and 0, while two empty edits are refused.
    const double width = values.width.value_or(0);
    const double height = values.height.value_or(0);
    if (width <= 0 && height <= 0) {
        refuse(plateSizeText);
        return;
    }
    // A plate with the picture on both sides needs a thickness above 0; with one side, 0 is
    // allowed. The default thickness of 0 therefore passes until both sides are ticked.
    if (values.bothSides ? values.thickness <= 0 : values.thickness < 0) {
        refuse(thicknessText);
        return;
    }
    const double tileWidth = values.tileWidth.value_or(0);
    const double tileHeight = values.tileHeight.value_or(0);
    if (values.mode == tiling && tileWidth <= 0 && tileHeight <= 0) {
        refuse(tileSizeText);
        return;
    }
    // Trying the file first lets the user read the system's own reason; textureFileText is left
    // for files that open but give no graphic.
    if (const std::optional<std::string> reason = unreadable(values.imageFile)) {
        showMessageUtf8(reason->c_str(), buttonsOk, iconError);
        return;
    }
    const bool tiles = values.mode == tiling;
    // When fitted, the tile is given the plate's own size, so 2 by 1 is sent as both plate and
    // tile. When tiling, an empty tile height is sent as 0, like an empty plate height.
    const JtRef<JtNode> node = createImageGraphicFromFile(
        values.imageFile, width, height, values.thickness, values.bothSides,
        tiles ? tileWidth : width, tiles ? tileHeight : height);
    if (!node) {
        refuse(textureFileText);
        return;
    }
    if (const std::optional<Matrix4d> turn = wallTurn(values.orientation))
        setNodeTransform(*node, *turn);
    const std::string name = graphicNameOfFile(values.imageFile);
    // The dialog is ended only when the graphic was inserted.
    if (insertCreatedGraphic(node, name.c_str()))
        OnOK();
}
