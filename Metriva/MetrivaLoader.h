#pragma once

#include <cstddef>

// The library's only export: given the interface version 6, the table of its 39 entries in
// this order; the host binds them by position. Handles are opaque to the host.
extern "C" {

typedef void (*MetrivaTextCallback)(const char*);

struct MetrivaFunctionTable {
    int (*initialize)(const char* productName, const char* productVersion);
    void (*terminate)();
    void (*logPlace)(const char* place);
    void (*logEvent)(void* event);
    void (*logIdle)();
    void* (*newEvent)(const char* name);
    void (*addEventProperty)(void* event, const char* name, const char* value);
    void (*freeValue)(void* handle);
    void* (*sessionBegin)();
    void (*sessionEnd)(void* session);
    void* (*sessionNewEvent)(void* session, const char* name);
    void (*sessionLogPlace)(void* session, const char* place);
    void (*sessionLogIdle)(void* session);
    void (*suspend)();
    void (*resume)();
    void* (*getBackdoor)();
    void (*addProductInfo)(const char* key, const char* value);
    void (*addSessionEnvInfo)(const char* key, const char* value);
    void (*setGatewayUrl)(const char* url);
    void (*setDebugMode)();
    void (*setMessageCallback)(MetrivaTextCallback callback);
    void (*setSendInterval)(int value, int unit);
    void (*setCacheSize)(int megabytes);
    void (*setLogLineCallback)(MetrivaTextCallback callback);
    void (*addNumericEventProperty)(void* event, const char* name, double value);
    void (*addNumericProductInfo)(const char* key, double value);
    void (*addNumericSessionEnvInfo)(const char* key, double value);
    void (*setOptions)(int eventsOnly, int internalMode);
    int (*commit)();
    void (*setDevelopmentMode)(int flag);
    void (*addProductInfoValue)(const char* key, void* value);
    void* (*newMapValue)();
    void* (*newListValue)();
    void (*addStringValue)(void* map, const char* name, const char* text);
    void (*addNumericValue)(void* map, const char* name, double value);
    void (*addListValue)(void* list, const char* item);
    void (*getEndpointId)(char* buffer, std::size_t size);
    void (*setVersionSuffix)(const char* suffix);
    const char* (*getSdkVersion)();
};

__attribute__((visibility("default"))) const MetrivaFunctionTable* MetrivaLoader(int version);
}
