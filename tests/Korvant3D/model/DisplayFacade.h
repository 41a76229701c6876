// The core's facade as displays and controls in 3D see it: it answers with the display data,
// the chart picture and the fluid filling the test sets and records every click handed to the
// core. A fresh
// root holds the objects; a core object stands for the one they are bound to.
#pragma once

#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/scene/KvGraphic.h"
#include "Korvant3D/scene/KvObject.h"
#include "KorvantCore/api/DisplayData.h"
#include "KorvantCore/api/FillingInformation.h"
#include "KorvantCore/api/VantrixAPI.h"
#include "KorvantCore/units/Piece.h"
#include "KorvantUI/framework/DialogIF.h"
#include "platform/jt/JtGroup.h"
#include "platform/ui/ImageFile.h"
#include "platform/ui/UiApplication.h"

#include <gtest/gtest.h>

#include <vector>

class DisplayFacade final : public VantrixAPI {
public:
    DisplayFacade() { DialogIF::Initialize(this); }
    ~DisplayFacade() override { DialogIF::Reset(); }
    DisplayFacade(const DisplayFacade&) = delete;
    DisplayFacade& operator=(const DisplayFacade&) = delete;

    const DisplayData& getDisplayData(const NwObj* object) override {
        asked.push_back(object);
        return data;
    }
    bool getChartBitmap(NwObj*, ImageFile::Picture& shown, double& width, double& height) override {
        width = chartWidth;
        height = chartHeight;
        if (picture.width == 0)
            return false;
        shown = picture;
        return true;
    }
    void handleClickOnObject(NwObj* object, QWidget*, const DeviceContext::Point& first,
                             const DeviceContext::Point& second) override {
        clicks.push_back({object, first, second});
    }
    bool CanVisualizeFluids(NwObj*) override { return showsFluids; }
    const std::vector<FillingInformation>& getFluidFilling(const NwObj*) override {
        return filling;
    }

    struct Click {
        NwObj* object;
        DeviceContext::Point first;
        DeviceContext::Point second;
    };
    DisplayData data;
    ImageFile::Picture picture;
    double chartWidth = 0;
    double chartHeight = 0;
    // Whether the bound object shows fluids, and the portions it holds.
    bool showsFluids = false;
    std::vector<FillingInformation> filling;
    std::vector<const NwObj*> asked;
    std::vector<Click> clicks;
};

class DisplayTree : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(UiApplication::ensure());
        root = RootObject::createRoot(true);
        core = new Piece(nullptr, NwObj::modeDerive);
    }
    void TearDown() override {
        for (GraphObject* bound : boundObjects)
            bound->unbindCoreObject();
        delete currentRoot;
        currentRoot = nullptr;
        core->destroyNow();
    }
    template <class Display> Display* bound(Display* display) {
        display->linkCoreObject(core, false);
        boundObjects.push_back(display);
        return display;
    }
    static KvGraphic& graphicOf(GraphObject& object) { return *object.getDefaultGraphic(); }
    // The object's generated graphic made again from what the facade answers now.
    static KvGraphic& rebuilt(GraphObject& object) {
        object.invalidateDefaultGraphic();
        object.ensureDefaultGraphics();
        return graphicOf(object);
    }

    DisplayFacade facade;
    RootObject* root = nullptr;
    NwObj* core = nullptr;
    std::vector<GraphObject*> boundObjects;
};

inline ImageFile::Picture filledPicture(int width, int height, std::uint32_t argb) {
    ImageFile::Picture picture;
    picture.width = width;
    picture.height = height;
    picture.argb.assign(static_cast<std::size_t>(width * height), argb);
    return picture;
}
