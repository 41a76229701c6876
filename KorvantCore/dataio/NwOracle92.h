// The Oracle object on the 9i client.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/dataio/DataBaseOra.h"
#include "KorvantCore/registry/ClassFactory.h"

struct OracleGeneration;

class KORVANT_CORE_API NwOracle92 : public DataBaseOra {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static const OracleGeneration generation;
    // The client all objects of the class share.
    static OracleClient& sharedClient();

    NwOracle92(NwOracle92* templateObject, int mode);
    // Commits and releases the object's connection.
    ~NwOracle92() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;

protected:
    OracleClient& client() const override;
    const char* blockKeyword() const override;
};
