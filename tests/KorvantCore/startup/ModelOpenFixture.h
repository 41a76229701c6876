// What the model-opening tests share: a model saved into a folder of the test's own and opened
// again from there, and one with a frame, its event controller and a method with an icon, whose
// windows a model file keeps.
#pragma once

#include "KorvantCore/displays/IconTable.h"
#include "KorvantCore/events/EventCtl.h"
#include "KorvantCore/frames/Network.h"
#include "KorvantCore/objects/NwObjFolder.h"
#include "KorvantCore/objects/Palete.h"
#include "KorvantCore/startup/IconBitmap.h"
#include "KorvantCore/startup/ModelSave.h"
#include "KorvantCore/startup/ModelState.h"
#include "KorvantCore/startup/PredestSettings.h"
#include "KorvantCore/startup/WinState.h"
#include "tests/KorvantCore/events/EventsCore.h"
#include "tests/KorvantCore/startup/SampleModelFile.h"
#include "tests/KorvantCore/util/BoxesOff.h"
#include "tests/support/ComputerAccessSwitch.h"
#include "tests/support/KeywordTextFile.h"
#include "tests/support/TempFolder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <utility>
#include <vector>

// A model saved into a folder of the test's own and opened again from there.
class ModelOpenTest : public BoxesOff {
protected:
    void SetUp() override {
        BoxesOff::SetUp();
        startEventsCore();
        if (!Palete::modelPalette())
            Palete::createModelPalette();
        Palete::clearModel();
        savedFolder = std::filesystem::current_path();
        savedSettings = PredestSettings::inEffect();
    }
    void TearDown() override {
        std::filesystem::current_path(savedFolder);
        Palete::clearModel();
        Palete::setModelState(Palete::modelEmpty);
        ModelState::clearPath();
        // Applying the settings sets the interpreter's switch from them: the guard gives it its
        // own back afterwards.
        PredestSettings::applyModelSettings(savedSettings);
        BoxesOff::TearDown();
    }

    // A model with a folder "Models", saved, then closed.
    void saveSample(const std::filesystem::path& path, bool permitAccess) {
        ASSERT_TRUE(SampleModelFile::save(path, permitAccess));
    }
    static void closeModel() { SampleModelFile::closeModel(); }
    static NwObjFolder* root() { return Palete::modelPalette()->rootFolder(); }

    TempFolder folder;
    std::filesystem::path savedFolder;
    PredestSettings savedSettings;
    ComputerAccessSwitch computerAccess;
};

// A model with a frame, its event controller and a method whose icon is a blue square, saved
// and opened with the windows of frame and controller open.
class ModelWindowsTest : public ModelOpenTest {
protected:
    void SetUp() override {
        ModelOpenTest::SetUp();
        buildModel();
    }
    void TearDown() override {
        WinState::closeAllObjectWindows();
        ModelOpenTest::TearDown();
    }

    void buildModel() {
        frame = new Network(nullptr, NwObj::modeDerive);
        frame->setName("Frame", 4);
        ASSERT_TRUE(root()->adopt(frame, false));
        frame->setBgColor(0x0000FF); // red
        controller = new EventCtl(0);
        controller->setClass(false);
        controller->setName("EventController", 4);
        ASSERT_TRUE(frame->insertChild(controller, false));
        method = new NamedMethod("m");
        ASSERT_TRUE(frame->insertChild(method, false));
        auto square = IconBitmap::create(40, 40);
        square->fill(0xFF0000); // blue
        square->setTransparent(false);
        IconTable::Icon icon;
        icon.transparent = false;
        icon.bitmap = std::move(square);
        method->addIcon(icon);
        ASSERT_TRUE(method->setIcon(method->icons().count() - 1));
        Palete::setModelState(Palete::modelLoaded);
        ModelState::setPath(model, true);
    }
    void closeWithWindows() {
        WinState::closeAllObjectWindows();
        closeModel();
    }
    static QImage previewOf(const std::filesystem::path& path) {
        std::vector<std::uint8_t> png = readCompoundStream(path, ModelSave::previewStream);
        QImage picture;
        picture.loadFromData(png.data(), static_cast<int>(png.size()), "PNG");
        return picture;
    }

    std::filesystem::path model = folder / "windows.tolv";
    Network* frame = nullptr;
    EventCtl* controller = nullptr;
    NamedMethod* method = nullptr;
};
