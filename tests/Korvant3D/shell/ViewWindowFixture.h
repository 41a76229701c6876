// 3D windows drawn on the test's headless GL context: every view window draws into the test's
// 64 × 64 render context. The model's frame "Line" holds the station "Press" with a red box of
// side 2 round the origin; the engine state is the test's own, and the windows, the views, the
// model and the modifier keys held go when the test ends.
#pragma once

#include "Korvant3D/model/Network3D.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/GraphicGroups.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/OptView.h"
#include "Korvant3D/scene/OptViewList.h"
#include "Korvant3D/shell/CSrcView.h"
#include "Korvant3D/shell/CVx3dFrm.h"
#include "platform/jt/JtLightSet.h"
#include "platform/jt/JtMaterial.h"
#include "platform/ui/UiApplication.h"
#include "tests/Glavern/context/GlRenderContext.h"
#include "tests/Korvant3D/model/OwnEngineState.h"
#include "tests/Korvant3D/pages/ModifierKeys.h"
#include "tests/platform/jt/BoxShape.h"

#include <QColor>
#include <QImage>

#include <memory>

class ViewWindowTest : public GlRenderContextTest {
protected:
    static constexpr int side = 64;

    void SetUp() override {
        GlRenderContextTest::SetUp();
        ASSERT_TRUE(UiApplication::ensure());
        CSrcView::setRenderContextMaker([this](int, int) { return JtRef<JtRenderContext>(rc_); });
        engineState = std::make_unique<OwnEngineState>();
        root = RootObject::createRoot(false);
        frame = Network3D::createNetworkObject(root, nullptr, 4);
        frame->setName("Line");
        station = GraphObject::create<StationaryObject>(nullptr, nullptr, 4);
        station->setName("Press");
        frame->addIndexedChild(station, true);
        KvGraphic* group = getDefaultGraphicGroup(*station->sceneNode());
        group->setGraphicFlag(KvGraphic::visible, true);
        auto box = boxShape({-1, -1, -1}, {1, 1, 1});
        auto red = makeJtRef<JtMaterial>();
        red->setDiffuseColor({1, 0, 0, 1});
        red->setOverrideVertexColors(true);
        box->appendAttribute(red);
        group->appendChild(box);
    }
    void TearDown() override {
        // No key a test held stays held for the next.
        releaseModifierKeys();
        windows.clear();
        while (!OptViewList::views().empty())
            OptViewList::closeView(OptViewList::views().back());
        engineState.reset();
        CSrcView::setRenderContextMaker(nullptr);
        GlRenderContextTest::TearDown();
    }

    // A view window of the test's size showing the object, seen from above the box.
    CSrcView& openWindow(GraphObject* shown) {
        auto& window = *windows.emplace_back(std::make_unique<CSrcView>());
        window.resize(side, side);
        window.setView(OptViewList::createView(rc_, shown));
        OptView& view = *window.view();
        view.setFrameVisible(true);
        view.setEye({0, 0, 15});
        view.applyCamera();
        // The overlay's axis triad would cover the middle of this small view; while the sun
        // casts shadows there is none.
        view.sunLight()->setShadowCaster(true);
        return window;
    }

    static QImage painted(CSrcView& window) {
        QImage image(window.size(), QImage::Format_RGB32);
        image.fill(Qt::black);
        window.render(&image);
        return image;
    }
    static bool isRed(QColor colour) {
        return colour.red() > 100 && colour.green() < 40 && colour.blue() < 40;
    }

    std::unique_ptr<OwnEngineState> engineState;
    std::vector<std::unique_ptr<CSrcView>> windows;
    RootObject* root = nullptr;
    Network3D* frame = nullptr;
    StationaryObject* station = nullptr;
};
