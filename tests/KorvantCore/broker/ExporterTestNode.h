// A node that offers a resource pool to a broker, standing in for the exporter node of the
// models.
#pragma once

#include "KorvantCore/broker/ResExporter.h"
#include "tests/KorvantCore/objects/NodeTestClasses.h"

#include <string>
#include <vector>

class ExporterTestNode : public TestNode {
public:
    ExporterTestNode(const char* name, std::vector<std::string> services)
        : TestNode(name), exporter(*this) {
        exporter.setServices(std::move(services));
    }

    ResExporter exporter;
};
