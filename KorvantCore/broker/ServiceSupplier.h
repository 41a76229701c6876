// One service a broker's exporters offer, with the records of the exporters that offer it in
// descending order of their priorities, first registered first among equals.
#pragma once

#include "KorvantCore/broker/ImporterService.h"

#include <vector>

class BrokerExporter;

class ServiceSupplier : public ImporterService {
public:
    explicit ServiceSupplier(const ZYQ_TableString& interned) : ImporterService(interned, 0) {}

    std::vector<BrokerExporter*> suppliers;
};
