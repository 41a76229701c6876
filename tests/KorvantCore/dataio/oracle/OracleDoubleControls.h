// The controls of one loaded build of the Oracle client double, looked up in the library the
// objects loaded (opening the same file again gives the same library).
#pragma once

#include "tests/KorvantCore/dataio/oracle/OracleClientDouble.h"

#include <gtest/gtest.h>

#include <dlfcn.h>
#include <string>

// Opens the double's shared library and resolves each of its control functions by name into a
// typed pointer, so that a test can script and inspect the double through plain calls. The default
// member initialisers run before the constructor's body, so what look stores there stays. A failed
// open or lookup is reported as a test failure and leaves null pointers.
struct OracleDoubleControls {
    explicit OracleDoubleControls(const std::string& path)
        : library(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
        EXPECT_NE(library, nullptr) << path << ": " << dlerror();
        look(reset, "oracleDoubleReset");
        look(addAccount, "oracleDoubleAddAccount");
        look(addDatabase, "oracleDoubleAddDatabase");
        look(addTable, "oracleDoubleAddTable");
        look(addRow, "oracleDoubleAddRow");
        look(failNext, "oracleDoubleFailNext");
        look(log, "oracleDoubleLog");
        look(tableText, "oracleDoubleTableText");
        look(lastConnect, "oracleDoubleLastConnect");
        look(contextCalls, "oracleDoubleContextCalls");
    }
    ~OracleDoubleControls() {
        // Gives back this object's own reference; the library stays loaded while another dlopen of
        // the same file holds it.
        if (library)
            dlclose(library);
    }
    OracleDoubleControls(const OracleDoubleControls&) = delete;
    OracleDoubleControls& operator=(const OracleDoubleControls&) = delete;

    template <class Function> void look(Function& function, const char* name) {
        // Function is deduced from the member passed in, which gives the cast its type.
        function = library ? reinterpret_cast<Function>(dlsym(library, name)) : nullptr;
        EXPECT_NE(function, nullptr) << name;
    }

    void* library;
    OracleDoubleReset reset = nullptr;
    OracleDoubleAddAccount addAccount = nullptr;
    OracleDoubleAddDatabase addDatabase = nullptr;
    OracleDoubleAddTable addTable = nullptr;
    OracleDoubleAddRow addRow = nullptr;
    OracleDoubleFailNext failNext = nullptr;
    OracleDoubleLog log = nullptr;
    OracleDoubleTableText tableText = nullptr;
    OracleDoubleLastConnect lastConnect = nullptr;
    OracleDoubleContextCalls contextCalls = nullptr;
};
