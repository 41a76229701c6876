// Test support for moving units: a fixture with a folder of unit classes and a recorded
// console, a test element that answers as a conveyor line or a place does by its settings, and
// a test worker that records the units it is told to let go of.
#pragma once

#include "KorvantCore/elements/ProdElement.h"
#include "KorvantCore/units/MatToken.h"
#include "KorvantCore/units/Piece.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"
#include "tests/KorvantCore/util/ConsoleRecorder.h"

#include <vector>

// An element whose answers the test sets.
class TestElement : public ProdElement {
public:
    TestElement() { setConveys(true); }
    // Whether the element conveys its units, as the test switches it.
    using ProdElement::setConveys;
    bool isLine() const override { return line; }
    bool isActiveLine() const override { return activeLine; }
    bool isTurning() const override { return turning; }
    bool isCorner() const override { return corner; }
    double length() const override { return elementLength; }
    bool isFailed() const override { return failed; }
    double conveyorSpeed() const override { return speed; }
    bool conveysBackwards() const override { return backwards; }
    bool movesBackwards() const override { return backwards; }
    bool accelerationEnabled() const override { return accelerating; }
    double acceleration() const override { return driveAcceleration; }
    double braking() const override { return driveBraking; }
    double unitSpeedAt(MatToken&) override { return speed; }
    void unitHalted(MatToken& unit, EventCtl*) override { stoppedUnits.push_back(&unit); }
    void unitResumed(MatToken& unit, EventCtl*) override { movingUnits.push_back(&unit); }
    void updateUnitMovement(EventCtl*) override { ++movementUpdates; }
    bool isWaiting() const override { return waits; }
    bool isWorking() const override { return works; }

    bool line = true;
    bool activeLine = true;
    bool turning = false;
    bool corner = false;
    double elementLength = 10;
    bool failed = false;
    double speed = 1;
    bool backwards = false;
    bool accelerating = false;
    double driveAcceleration = 0;
    double driveBraking = 0;
    std::vector<MatToken*> stoppedUnits;
    std::vector<MatToken*> movingUnits;
    int movementUpdates = 0;
    // The station's state as the element answers it.
    bool waits = false;
    bool works = false;
};

// A unit that holds others on its hands, as a worker does.
class TestWorker : public Piece {
public:
    TestWorker() : Piece(nullptr, modeCopy) {}
    void letGoOf(MatToken& unit) override { letGo.push_back(&unit); }
    bool isWorker() const override { return true; }

    std::vector<MatToken*> letGo;
};

class UnitTest : public ObjectModelTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A piece class of that name in the folder "Models".
    Piece* pieceClass(const char* name);
    // A unit made from the class, in the folder "Units".
    Piece* unitOf(Piece* unitClass);

    NwObjFolder* models = nullptr;
    NwObjFolder* units = nullptr;
    ConsoleRecorder console;
};
