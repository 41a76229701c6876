// Exchanging an object's graphics with those of an object saved in an ".s3d" file: the object's
// dialogs close and its free 3D children go; it takes over the saved object's children, its
// graphic groups (as copies of its own), its states and the settings that belong with the
// graphics, those of its class among them. A unit asks first whether it takes the new
// graphic's size, and can scale itself to its unit. The loaded object goes afterwards.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <cstdint>
#include <filesystem>
#include <string>

class GraphObject;

class KORVANT_3D_API GraphicsExchange {
public:
    static constexpr std::uint32_t carrierDimensionQuestion = 5880;

    // A quiet exchange asks nothing and shows nothing; with newMeasurements a unit takes the
    // graphic's size as its own and scales itself to it.
    struct Options {
        bool quiet = false;
        bool newMeasurements = false;
    };

    // False, with the object unchanged and the reason in `message`, when the file holds no
    // single object to load; otherwise `message` holds what the exchange had to say.
    static bool exchangeGraphicsFromFile(GraphObject& object, const std::filesystem::path& path,
                                         std::string& message);
    static bool exchangeGraphicsFromFile(GraphObject& object, const std::filesystem::path& path,
                                         Options options, std::string& message);
    // The loaded object (of the file just read) is deleted in every case. False when a unit's
    // user cancelled the question of the graphic's size: the object then stays as it was.
    static bool exchangeGraphicsWith(GraphObject& object, GraphObject& loaded, Options options,
                                     std::string& message);
};
