// A node that holds a broker, standing in for the broker node of the models.
#pragma once

#include "KorvantCore/broker/ResBroker.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"

class BrokerTestNode : public TestNode {
public:
    explicit BrokerTestNode(const char* name) : TestNode(name), broker(*this) {}

    ResBroker* resBroker() override { return &broker; }

    ResBroker broker;
};
