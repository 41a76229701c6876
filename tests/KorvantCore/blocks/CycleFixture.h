// A cycle over three places between a source and a drain: the source makes a unit each second
// and the cycle, inactive at first, names the places by their paths.
#pragma once

#include "KorvantCore/blocks/Drain.h"
#include "KorvantCore/blocks/NwCycle.h"
#include "KorvantCore/blocks/NwSource.h"
#include "KorvantCore/blocks/Place.h"
#include "KorvantCore/carriers/SingleCarrier.h"
#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/util/PathVar.h"
#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

class CycleTest : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        source = add<NwSource>("Source");
        const char* names[] = {"First", "Middle", "Last"};
        BaseNode* previous = source;
        for (int i = 0; i < 3; ++i) {
            places[i] = add<Place>(names[i]);
            connect(previous, places[i]);
            previous = places[i];
        }
        connect(previous, add<Drain>("Drain"));
        source->path().assignObject(part);
        source->setNumber(-1);
        source->interval().setConstant(1);
        cycle = add<NwCycle>("Cycle");
        setSection(*cycle, "First", "Last");
    }

    // The stations named by paths relative to the frame, as a user types them.
    static void setSection(NwCycle& target, const char* first, const char* last) {
        PathVar firstPath;
        PathVar lastPath;
        firstPath.assignText(first);
        lastPath.assignText(last);
        std::string error;
        EXPECT_TRUE(target.setStations(true, &firstPath, true, true, &lastPath, true, error))
            << error;
    }

    SingleCarrier& carrierOf(int i) const {
        return static_cast<SingleCarrier&>(*places[i]->getCarrier());
    }
    MatToken* unitOn(int i) const { return carrierOf(i).getElement()->unitAt(0); }
    void setTimes(const std::array<double, 3>& times) {
        for (int i = 0; i < 3; ++i)
            carrierOf(i).procTime().setConstant(times[i]);
    }

    NwSource* source = nullptr;
    std::array<Place*, 3> places{};
    NwCycle* cycle = nullptr;
};
