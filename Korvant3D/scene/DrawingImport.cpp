/*
 * Chooses a plug-in by the file's suffix, has it render the drawing into a bitmap, copies that
 * into a picture and puts it on a quad of the drawing's size. The extent the plug-in reports sets
 * the quad's size and place and fills the messages. The plug-in folder and the loaded libraries
 * are kept for the process, so a folder counts for a plug-in only when set before that one first
 * loads.
 */
#include "Korvant3D/scene/DrawingImport.h"

#include "Korvant3D/model/EngineStrings.h"
#include "Korvant3D/scene/NodeNames.h"
#include "Korvant3D/scene/NodePropertyKeys.h"
#include "Korvant3D/scene/NodeTransforms.h"
#include "Korvant3D/scene/PictureGraphics.h"
#include "KorvantCore/api/IFrameWindowViewers.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "platform/dynlib/DynamicLibrary.h"
#include "platform/paths/ModuleFiles.h"

#include <QFileInfo>
#include <QImage>
#include <QString>

#include <cstdio>
#include <iostream>
#include <map>

namespace {

constexpr std::uint32_t loadingText = 5761;
constexpr std::uint32_t creatingTextureText = 5762;
// Drawings of this area or more are more than a plug-in renders.
constexpr double largestArea = 1000000;
constexpr int noObstacle = 2;

using ReadFile2 = DibSectionHeader* (*)(const char16_t* path, std::uint32_t colour, double* originX,
                                        double* originY, double* width, double* height,
                                        bool* unitsUnknown);

// Handed out by reference so that the setter and the default lookup share one path; empty means
// not chosen yet.
std::filesystem::path& chosenFolder() {
    static std::filesystem::path folder;
    return folder;
}

std::filesystem::path plugInFolder() {
    // The address of a function in this library finds the library's own folder. The result is
    // stored; setting an empty path brings the lookup back.
    if (chosenFolder().empty())
        chosenFolder() = ModuleFiles::containing(reinterpret_cast<const void*>(&readDrawingBitmap))
                             .parent_path();
    return chosenFolder();
}

// The plug-ins keep their Windows names in the program's texts; the shared object of
// "Sheetfall.dll" is "libSheetfall.so".
std::string sharedObjectOf(const std::string& plugIn) {
    std::string stem = plugIn;
    if (const std::size_t dot = stem.rfind('.'); dot != std::string::npos)
        stem.erase(dot);
    return "lib" + stem + ".so";
}

// The libraries that loaded, kept for the process.
void* loadedPlugIn(const std::string& plugIn) {
    static std::map<std::string, void*> loaded;
    if (const auto found = loaded.find(plugIn); found != loaded.end())
        return found->second;
    std::string failure;
    void* library =
        DynamicLibrary::open((plugInFolder() / sharedObjectOf(plugIn)).string(), failure);
    // A failure is not remembered, so a later call tries again; a success is kept under the name
    // alone, whatever the folder becomes.
    if (library)
        loaded.emplace(plugIn, library);
    return library;
}

// The bitmap's pixels as a picture, top row first; null for a bitmap of another layout.
QImage pictureOf(const DibSectionHeader& bitmap) {
    // A negative height marks a DIB stored top row first, which the flip below would turn upside
    // down, so it is refused too.
    if (bitmap.headerSize < DibSectionHeader::ownSize ||
        bitmap.bitCount != DibSectionHeader::bitsPerPixel || bitmap.compression != 0 ||
        bitmap.width < 1 || bitmap.height < 1)
        return {};
    const auto* bits = reinterpret_cast<const uchar*>(&bitmap) + bitmap.headerSize;
    const QImage rows(bits, bitmap.width, bitmap.height,
                      static_cast<qsizetype>(DibSectionHeader::rowBytes(bitmap.width)),
                      QImage::Format_BGR888);
    // The image above only wraps the bitmap's memory; mirroring turns the bottom-up rows over into
    // a copy, so the picture can outlive the bitmap.
    return rows.mirrored(false, true);
}

std::u16string number(double value) {
    char text[32];
    // Fifteen digits hide rounding noise: 0.1 + 0.2 reads 0.3.
    std::snprintf(text, sizeof text, "%.15g", value);
    return QString::fromLatin1(text).toStdU16String();
}

void showStatus(std::uint32_t textNumber) {
    if (IFrameWindowViewers* shell = IFrameWindowViewers::installed())
        shell->SetStatusText(EngineStrings::text(textNumber).c_str());
}

// The console ends the text's last line itself.
void writeToConsole(std::u16string text) {
    if (!text.empty() && text.back() == u'\n')
        text.pop_back();
    VantrixAPI::Vantrix()->WriteToConsole(text.c_str(), false);
}

std::u16string dimension(const DrawingExtent& extent) {
    return u"Drawing dimension: " + number(extent.width) + u", " + number(extent.height) +
           u" [CAD units]\n";
}

} // namespace

void setDrawingPlugInFolder(const std::filesystem::path& folder) {
    chosenFolder() = folder;
}

DrawingBitmap readDrawingBitmap(const std::string& plugIn, const std::u16string& path,
                                std::uint32_t colour, DrawingExtent& extent) {
    void* library = loadedPlugIn(plugIn);
    if (!library)
        return nullptr;
    // Nothing checks the cast, so ReadFile2 must match the plug-in's function exactly.
    const auto readFile2 =
        reinterpret_cast<ReadFile2>(DynamicLibrary::symbol(library, "readFile2"));
    if (!readFile2) {
        std::cerr << "Failed to load " << plugIn << "!" << std::endl;
        return nullptr;
    }
    // The result is owned from here and released with std::free, so the plug-in has to allocate it
    // with malloc.
    return DrawingBitmap(readFile2(path.c_str(), colour, &extent.originX, &extent.originY,
                                   &extent.width, &extent.height, &extent.unitsUnknown));
}

JtRef<JtNode> importDrawingGraphic(const QString& path, std::uint32_t colour, bool withMessages) {
    const QFileInfo file(path);
    // Case does not matter: plan.DGN goes to the first plug-in, other suffixes or none to the
    // second.
    const std::string plugIn =
        file.suffix().compare(u"dgn", Qt::CaseInsensitive) == 0 ? "Sheetfall.dll" : "Sheetmoor.dll";
    const std::u16string widePath = path.toStdU16String();
    if (withMessages)
        showStatus(loadingText);
    DrawingExtent extent;
    const DrawingBitmap bitmap = readDrawingBitmap(plugIn, widePath, colour, extent);
    if (!bitmap) {
        if (withMessages) {
            std::u16string text =
                u"Creating the bitmap for " + widePath + u" failed:\n" + dimension(extent);
            // The plug-in can fill the extent without returning a bitmap: 2000 by 500 just reaches
            // the limit. If it did not load, the extent is still 0 by 0 and the hint stays out.
            if (extent.width * extent.height >= largestArea)
                text += u"The covered area must be lower than " + number(largestArea) +
                        u" square meters\n";
            writeToConsole(text);
        }
        return nullptr;
    }
    if (withMessages)
        showStatus(creatingTextureText);
    JtRef<JtNode> quad =
        createImageGraphicFromBitmap(nullptr, pictureOf(*bitmap), {extent.width, extent.height, 0});
    if (!quad)
        return nullptr;
    // Moves the centred quad by half its size: 100 by 50 shifts by (50, -25) and then spans 0 to
    // 100 in x and -50 to 0 in y.
    translateNode(*quad, {extent.width / 2, -extent.height / 2, 0});
    if (withMessages)
        writeToConsole(widePath + u":\nDrawing origin: " + number(extent.originX) + u", " +
                       number(extent.originY) + u" [CAD units]\n" + dimension(extent));
    setJtNodeName(*quad, JtString::fromUtf8(graphicNameOfFile(path)));
    setObstacleClass(*quad, noObstacle);
    return quad;
}
