// The engine's facade to the core: the one Vantrix3dAPI object GetVantrix3dAPI hands out. It
// overrides what the engine does so far; the rest keeps the core's answers of an engine that
// offers nothing.
#pragma once

#include "Korvant3D/Korvant3DExport.h"
#include "KorvantCore/api/Vantrix3dAPI.h"

class Engine3dFacade final : public Vantrix3dAPI {
public:
    // The engine's start-up, once the core has loaded it: the 3D object classes are numbered
    // for their kind tests, the toolkit learns the engine's node classes and the node property
    // keys are made.
    void doDelayedInitialization() override;
    // At the program's end the flow diagrams go, the toolkit forgets the node classes, the keys
    // are released and the engine's state goes.
    void terminate3D() override;
    // The model's root object, made with the engine's state on the first call and alone on
    // later ones, bound to the core's root folder (not yet its content); false without a root.
    bool initializeModel(NwObj* rootFolder, bool& modelFlag) override;
    // The root and its tree bound to the core's, each folder keeping the children the core has.
    void connect3D() override;
    // The model's 3D objects and flow diagrams go; the engine's state stays for the next model.
    void close3D() override;
    // Through the converter programs beside the running program.
    int importGraphic(GraphObject* object, const char* groupName, const DCoordinate3d& basePoint,
                      const char16_t* path, bool yUpToZUp, bool moveContentToZero) override;
    // Stream block of the keyword text: while blocked (counted), writing and reading 3D objects
    // leave the progress bar alone.
    void blockProgressBar(bool block) override;

    // 3D part of model files: written into the model's file after the core's streams, read when
    // the core starts the model's 3D side. A stored part the engine could not read but must not
    // lose (of a newer version, or behind a password not given) stays as the file holds it:
    // saving writes no part of its own then, and the core's copy of the old file's part remains.
    bool saveModel(const char16_t* path, const AES_Password& password) override;
    bool loadModel(const char16_t* path, bool quiet) override;
    // Animation: each registered controller has its context; a pass brings a context to a
    // time (all of them with doAnimationSteps(true), each at its controller's time, the
    // default one at the real-time clock); a reset drops the scheduled animations; a refresh
    // parks every unit instance under "Heap" (unit change 1) or places the units afresh
    // (change 2).
    void registerEventController(EventCtl* controller) override;
    void unregisterEventController(EventCtl* controller) override;
    bool isEventControllerRegistered(const EventCtl* controller) override;
    void simulationReset(EventCtl* controller) override;
    void refreshAnimation(EventCtl* controller, int unitChange, int iconChange,
                          double time) override;
    void doAnimationStep(EventCtl* controller, double time) override;
    void doAnimationSteps(bool allContexts) override;

    // The core's flag that the objects clear when their placement or shape changes; null
    // before a model is initialised.
    bool* modelFlag() const { return modelFlag_; }

    // Flow diagrams: the engine's records of them.
    void showSankeyFlows(NwObj* diagram, std::uint32_t color, const float* lines,
                         std::int32_t count) override;
    void hideSankeyFlows(NwObj* diagram) override;
    void deleteSankeyFlows(NwObj* diagram) override;

    // MU sizes: the box of the 3D object's graphic as the unit's length, width and height with
    // the booking point as fractions of them; false without a 3D object or geometry.
    bool graphicsMeasures(NwObj* object, std::array<double, 3>& extents,
                          std::array<double, 3>& bookingPoints) override;

    // Moving units: an instance is placed at its location's 3D object while units are
    // animated or when that is the clipboard, else in the root's "Heap", which is made on first
    // use and never shown. A deleted object first hands its bound descendants to the 3D
    // objects of their core objects' locations (the Heap while units are not animated).
    void createMovableInstance(const char* name, std::int32_t instanceNumber, NwObj* coreObject,
                               NwObj* coreLocation, GraphObject* origin, GraphObject* source,
                               int mode) override;
    void deleteObject(GraphObject* object, bool redraw) override;

    // Extrusion objects: the core's curve, width and base height become the 3D object's, the
    // core named as the change's source so that nothing is written back.
    bool isExtrusionObject(NwObj* object) override;
    void setPolycurve(NwObj* object, const PolycurveData& segments) override;
    void setWidth(NwObj* object, double width, bool held) override;
    void setBaseHeight(NwObj* object, double height, bool held) override;

private:
    // The bound objects below the object, last to first, descending into unbound ones.
    static void moveOutBoundDescendants(GraphObject& object);

    bool typesRegistered_ = false;
    bool* modelFlag_ = nullptr;
    // 3D part of model files.
    bool storedPartKept_ = false;
};

extern "C" KORVANT_3D_API Vantrix3dAPI* GetVantrix3dAPI();
