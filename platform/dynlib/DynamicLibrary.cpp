/*
 * Wraps the dynamic linker's calls so that a null handle or a refusal comes back as null, false or
 * an empty text.
 */
#include "platform/dynlib/DynamicLibrary.h"

#include <dlfcn.h>
#include <link.h>

void* DynamicLibrary::open(const std::string& absolutePath, std::string& failure) {
    if (absolutePath.empty() || absolutePath.front() != '/') {
        failure = absolutePath + ": not an absolute path";
        return nullptr;
    }
    // Clears a message left by an earlier call, so that the text read after a failure belongs to
    // this dlopen.
    dlerror();
    void* library = dlopen(absolutePath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library) {
        const char* reason = dlerror();
        failure = reason ? reason : "cannot be loaded";
    }
    return library;
}

void* DynamicLibrary::symbol(void* library, const char* name) {
    return library && name ? dlsym(library, name) : nullptr;
}

bool DynamicLibrary::close(void* library) {
    return library && dlclose(library) == 0;
}

std::string DynamicLibrary::path(void* library) {
    link_map* map = nullptr;
    if (!library || dlinfo(library, RTLD_DI_LINKMAP, &map) != 0 || !map || !map->l_name)
        return {};
    return map->l_name;
}
