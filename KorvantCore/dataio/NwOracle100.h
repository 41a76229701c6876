// The Oracle object on the 10g client, or the call interface's library.
#pragma once

#include "KorvantCore/KorvantCoreExport.h"
#include "KorvantCore/dataio/DataBaseOra.h"
#include "KorvantCore/registry/ClassFactory.h"

struct OracleGeneration;

class KORVANT_CORE_API NwOracle100 : public DataBaseOra {
public:
    static XQHRuntimeClass myXQHRuntimeClass;
    static const XQHRuntimeClass* Class() { return &myXQHRuntimeClass; }
    static const ClassFactory::Registration factory;
    static const OracleGeneration generation;
    // The client all objects of the class share.
    static OracleClient& sharedClient();

    NwOracle100(NwOracle100* templateObject, int mode);
    // Commits and releases the object's connection.
    ~NwOracle100() override;

    const XQHRuntimeClass* getClass() const override;
    NwObj* cloneObject(int mode) override;

protected:
    OracleClient& client() const override;
    const char* blockKeyword() const override;
};
