// The Oracle object on the 8.0 client.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/dataio/DataBaseOra.h"

struct OracleGeneration;

class KORVANT_CORE_API NwOracle80 : public DataBaseOra {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }

    static const OracleGeneration generation;
    // The client all objects of the class share.
    static OracleClient& sharedClient();

    NwOracle80(NwOracle80* templateObject, int mode);
    // Commits and releases the object's connection.
    ~NwOracle80() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;

protected:
    OracleClient& client() const override;
    const char* blockKeyword() const override;
};
