/*
 * Prepares and clears the shared state around a compilation and resolves declared names in it.
 * begin hands the caller's buffer to the arena before code and pendingNames take the arena; end
 * empties those lists before freeing its chunks. Lookups accept null tables.
 */
#include "KorvantCore/script/CompilerState.h"

#include "KorvantCore/script/TypeSpecTable.h"

CompilerState& CompilerState::instance() {
    static CompilerState state;
    return state;
}

// Leaves mode, the declaration tables and the scanner's positions untouched.
void CompilerState::begin(void* buffer, std::size_t size) {
    arena.useBuffer(buffer, size);
    code.start(arena);
    pendingNames.attach(arena);
    dependencies.release();
    loops.clear();
    pendingJumps.clear();
    errorCount = 0;
    conditionMode = false;
    timeoutMissing = true;
    line = 1;
    newlineSwitch = -1;
}

// errorCount stays readable afterwards.
void CompilerState::end() {
    code.reset();
    dependencies.release();
    pendingNames.clear();
    headCounters.finish(nullptr);
    loops.clear();
    pendingJumps.clear();
    conditionMode = false;
    arena.freeChunks();
}

TypeSpec* CompilerState::findVariable(const char* name, std::int32_t& kind) const {
    if (parameters)
        if (TypeSpec* found = parameters->find(name)) {
            kind = 2;
            return found;
        }
    // Covers locals and head counters alike; a miss resets it to 0.
    kind = 1;
    if (locals)
        if (TypeSpec* found = locals->find(name))
            return found;
    if (TypeSpec* found = headCounters.find(name))
        return found;
    kind = 0;
    return nullptr;
}

std::int32_t CompilerState::parameterCount() const {
    return parameters ? static_cast<std::int32_t>(parameters->count()) : 0;
}

std::int32_t CompilerState::localCount() const {
    return locals ? static_cast<std::int32_t>(locals->count()) : 0;
}

std::int32_t CompilerState::forStackDepth() const {
    std::int32_t depth = 0;
    // Nested loops holding 3 and 2 values give 5.
    for (const Loop& loop : loops)
        depth += loop.stackValues;
    return depth;
}
