// The engine's facade to the core: the one Vantrix3dAPI object GetVantrix3dAPI hands out. It
// overrides what the engine does so far; the rest keeps the core's answers of an engine that
// offers nothing.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/api/Vantrix3dAPI.h"

class Engine3dFacade final : public Vantrix3dAPI {
public:
    // The engine's start-up, once the core has loaded it: the 3D object classes are numbered
    // for their kind tests and the toolkit learns the engine's node classes.
    void doDelayedInitialization() override;
    // At the program's end the flow diagrams go and the toolkit forgets the node classes.
    void terminate3D() override;
    // Through the converter programs beside the running program.
    int importGraphic(GraphObject* object, const char* groupName, const DCoordinate3d& basePoint,
                      const char16_t* path, bool yUpToZUp, bool moveContentToZero) override;

    // Flow diagrams: the engine's records of them.
    void showSankeyFlows(NwObj* diagram, std::uint32_t color, const float* lines,
                         std::int32_t count) override;
    void hideSankeyFlows(NwObj* diagram) override;
    void deleteSankeyFlows(NwObj* diagram) override;

private:
    bool typesRegistered_ = false;
};

extern "C" KORVANT_3D_API Vantrix3dAPI* GetVantrix3dAPI();
