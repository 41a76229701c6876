// One service an exporter offers.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/broker/ResService.h"

#include <vector>

class ObjFileReader;
class ObjFileWriter;

class KORVANT_CORE_API ExporterService : public ResService {
public:
    using ResService::ResService;
    // Lets a list of names stand for a list of services.
    ExporterService(const char* text) : ResService(std::string_view(text)) {}

    bool operator==(const ExporterService& other) const { return name == other.name; }

    // The count and one "exp_serv" block per service.
    static void writeList(ObjFileWriter& writer, const std::vector<ExporterService>& services);
    // The count and the blocks after it, each name once; the count bounds the blocks read and
    // sizes nothing, and blocks beyond it are left.
    static std::vector<ExporterService> readList(ObjFileReader& reader);
};
