/*
 * Supplies the carrier tests with a station carrier that records changes of its processing time,
 * and with helpers that make, derive and read stations.
 */
#include "tests/KorvantCore/carriers/CarrierTestSupport.h"

bool TestStationCarrier::canChangeCapacity(std::int32_t value, std::uint32_t& error) {
    // Checked before the base class's rules: at the default limit 1000 goes on to them, while 1001
    // is refused with 1.
    if (value > capacityLimit) {
        error = 1;
        return false;
    }
    return MatCarrier::canChangeCapacity(value, error);
}

void TestStationCarrier::procTimeChanged(DistributedTime&, double oldValue) {
    procTimeChanges.push_back(oldValue);
}

TestNode* CarrierTest::station(const char* name, int carrierMode) {
    auto* node = new TestNode(name);
    root->adopt(node, false);
    node->setCarrier(std::make_unique<TestStationCarrier>(*node, nullptr, carrierMode));
    return node;
}

TestNode* CarrierTest::derive(TestNode* origin) {
    auto* node = static_cast<TestNode*>(origin->cloneObject(NwObj::modeDerive));
    root->adopt(node, false);
    return node;
}

TestStationCarrier& CarrierTest::carrierOf(TestNode* node) {
    return static_cast<TestStationCarrier&>(*node->getCarrier());
}
