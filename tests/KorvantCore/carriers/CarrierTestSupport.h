// Test support for material carriers: a station carrier whose element and checks the test
// sets, and a fixture that builds station nodes owning one.
#pragma once

#include "KorvantCore/carriers/MatCarrier.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"
#include "tests/KorvantCore/objects/ObjectModelFixture.h"

#include <cstdint>
#include <memory>
#include <vector>

class TestStationCarrier : public MatCarrier {
public:
    TestStationCarrier(Node& node, const TestStationCarrier* templateCarrier, int mode)
        : MatCarrier(node, templateCarrier, mode) {}

    std::unique_ptr<Carrier> cloneCarrier(Node& node, int mode) const override {
        return std::make_unique<TestStationCarrier>(node, this, mode);
    }
    ProdElement* getElement() const override { return element; }
    bool canChangeCapacity(std::int32_t value, std::uint32_t& error) override;
    bool mayChangeAccumulating() const override { return true; }
    void procTimeChanged(DistributedTime& holder, double oldValue) override;
    // The station does nothing of its own when a pause begins or ends.
    void pauseBegins(EventCtl*, double, bool) override {}
    void pauseEnds(EventCtl*, bool) override {}

    ProdElement* element = nullptr;
    // A capacity above this is refused with 1.
    std::int32_t capacityLimit = 1000;
    std::vector<double> procTimeChanges;
};

class CarrierTest : public ObjectModelTest {
protected:
    // A station class in the root folder whose carrier is made without a template.
    TestNode* station(const char* name, int carrierMode = NwObj::modeNewClass);
    TestNode* derive(TestNode* origin);
    static TestStationCarrier& carrierOf(TestNode* node);
};
