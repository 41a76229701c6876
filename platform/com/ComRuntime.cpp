#include "platform/com/ComRuntime.h"

#include "platform/dynlib/DynamicLibrary.h"
#include "platform/dynlib/GuardedCall.h"

#include <cstdint>

namespace {

// The entries answer an HRESULT; 0 and the other non-negative codes are success.
using Entry = std::int32_t (*)();

struct EntryCall {
    Entry entry;
    std::int32_t result = -1;
};

void callEntry(void* context) {
    auto* call = static_cast<EntryCall*>(context);
    call->result = call->entry();
}

} // namespace

bool ComRuntime::namesClass(std::string_view) {
    return false;
}

std::vector<ComRuntime::RegisteredControl> ComRuntime::registeredControls() {
    return {};
}

bool ComRuntime::callRegistrationEntry(const std::string& libraryPath, const char* entry) {
    std::string failure;
    void* library = DynamicLibrary::open(libraryPath, failure);
    if (!library)
        return false;
    EntryCall call{reinterpret_cast<Entry>(DynamicLibrary::symbol(library, entry))};
    // A library that faults in its entry has not registered anything.
    const bool succeeded = call.entry && !GuardedCall::run(&callEntry, &call) && call.result >= 0;
    DynamicLibrary::close(library);
    return succeeded;
}
