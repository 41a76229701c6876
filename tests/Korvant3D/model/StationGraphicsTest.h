// A model of one station under the root, for the tests that take graphics in and out of it:
// they address its graphics by paths that start at the station's scene node.
#pragma once

#include "Korvant3D/model/RootObject.h"
#include "Korvant3D/model/SpecInterface.h"
#include "Korvant3D/model/StationaryObject.h"
#include "Korvant3D/scene/KvObject.h"
#include "Korvant3D/scene/KvPath.h"

#include <gtest/gtest.h>

#include <initializer_list>

class StationGraphicsTest : public testing::Test {
protected:
    void SetUp() override {
        root = RootObject::createRoot(false);
        station = GraphObject::create<StationaryObject>(root, nullptr, 4);
    }
    void TearDown() override {
        delete currentRoot;
        currentRoot = nullptr;
    }
    // The path from the station's node through the nodes below it.
    KvPath pathTo(std::initializer_list<JtNode*> below) const {
        KvPath path;
        path.append(JtRef<JtNode>(station->sceneNode()));
        for (JtNode* node : below)
            path.append(JtRef<JtNode>(node));
        return path;
    }

    RootObject* root = nullptr;
    GraphObject* station = nullptr;
};
