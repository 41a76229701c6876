// A model under a fresh root for the tests of views on a scene: each test's views are closed
// after it and every object it made is gone with the root.
#pragma once

#include "Korvant3D/model/GraphObject.h"
#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/scene/OptViewList.h"

#include <gtest/gtest.h>

class SceneModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        liveAtStart = GraphObject::liveObjectCount();
        root = RootObject::createRoot(false);
    }
    void TearDown() override {
        while (!OptViewList::views().empty())
            OptViewList::closeView(OptViewList::views().back());
        delete currentRoot;
        currentRoot = nullptr;
        EXPECT_EQ(GraphObject::liveObjectCount(), liveAtStart);
    }

    int liveAtStart = 0;
    RootObject* root = nullptr;
};
