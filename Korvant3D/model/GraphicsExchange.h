// Exchanging an object's graphics with those of an object saved in an ".s3d" file: the object
// takes the saved object's graphic groups (as copies of its own) with the lists that say which
// of them show, are internal or locked, whether its content shows, and its scale. The loaded
// object goes afterwards.
#pragma once

#include "Korvant3D/Korvant3DExport.h"

#include <filesystem>
#include <string>

class GraphObject;

class KORVANT_3D_API GraphicsExchange {
public:
    // False, with the object unchanged and the reason in `message`, when the file holds no
    // single object to load; the message is cleared on success.
    static bool exchangeGraphicsFromFile(GraphObject& object, const std::filesystem::path& path,
                                         std::string& message);
    // The loaded object (of the file just read) is deleted in every case.
    static void exchangeGraphicsWith(GraphObject& object, GraphObject& loaded);
};
