// An MU class as a new one is made: its 3D object under a fresh root with the 0.4 m box in its
// default graphic group, bound to a core unit of the same size with its booking point in the
// middle of the floor. The length unit is the metre.
#pragma once

#include "Korvant3D/model/Attribute_GraphicSettings.h"
#include "Korvant3D/model/MUGraphicMeasure.h"
#include "Korvant3D/model/MovableObject.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/PrimitiveMeshes.h"
#include "KorvantBase/PhysLength.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/units/Piece.h"
#include "tests/support/ScopedSetting.h"

#include <gtest/gtest.h>

#include <string>

class BoundMUClass : public ::testing::Test {
protected:
    void SetUp() override {
        liveAtStart = GraphObject::liveObjectCount();
        root = RootObject::createRoot(true);
        unit = GraphObject::create<MovableObject>(root, nullptr, 4);
        unit->setName("Entity");
        graphic()->removeAllChildren();
        graphic()->appendChild(createBoxPrimitive({0.4, 0.4, 0.4}));
        part = new Piece(nullptr, NwObj::modeDerive);
        setUnitSize({0.4, 0.5, 0.4, 0.5, 0.4, 0});
        unit->linkCoreObject(part, false);
    }
    void TearDown() override {
        unit->unbindCoreObject();
        delete currentRoot;
        currentRoot = nullptr;
        part->destroyNow();
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }

    KvGraphic* graphic() const { return getDefaultGraphicGroup(*unit->sceneNode()); }
    void setUnitSize(const TokenMeasurements& m) {
        std::string error;
        ASSERT_TRUE(VantrixAPI::Vantrix()->setMUMeasurementsAndBookingPoint(
            part, m.length, m.width, m.height, m.bookPntLRel, m.bookPntWRel, m.bookPntHRel, error))
            << error;
    }
    const TokenMeasurements& unitSize() const { return *VantrixAPI::getMUMeasurements(part); }
    // The graphic takes the box of the size (x and y centred on the origin, z up from 0).
    void replaceGraphic(const DCoordinate3d& size) {
        graphic()->removeAllChildren();
        graphic()->appendChild(createBoxPrimitive(size));
    }
    const GraphicSettingsBox& box() const {
        return MUGraphicMeasure::graphicSettings(*unit)->value();
    }

    ScopedSetting metres{PhysLength::calcPropFactor, 1.0};
    int liveAtStart = 0;
    RootObject* root = nullptr;
    MovableObject* unit = nullptr;
    Piece* part = nullptr;
};
