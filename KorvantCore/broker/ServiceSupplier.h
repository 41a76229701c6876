// One service a broker's exporters offer, with the records of the exporters that offer it in
// descending order of their priorities, first registered first among equals.
#pragma once

#include <string>
#include <vector>

class BrokerExporter;

struct ServiceSupplier {
    std::string name;
    std::vector<BrokerExporter*> exporters;
};
