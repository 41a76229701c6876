// While one lives the core finds no 3D engine, so that the 2D side's answers without one are
// tested beside the engine the build puts next to the core.
#pragma once

#include "KorvantCore/api/Engine3dLibrary.h"

class EngineFileMissing {
public:
    EngineFileMissing() { Engine3dLibrary::setEngineFile("/nonexistent/libKorvant3D.so"); }
    ~EngineFileMissing() { Engine3dLibrary::setEngineFile(Engine3dLibrary::besideCore()); }
    EngineFileMissing(const EngineFileMissing&) = delete;
    EngineFileMissing& operator=(const EngineFileMissing&) = delete;
};
