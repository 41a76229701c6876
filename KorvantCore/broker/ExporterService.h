// One service an exporter offers.
#pragma once

#include "KorvantCore/broker/ResService.h"

class ExporterService : public ResService {
public:
    using ResService::ResService;
    // Lets a list of names stand for a list of services.
    ExporterService(const char* text) : ResService(std::string_view(text)) {}

    bool operator==(const ExporterService& other) const { return name == other.name; }
};
