// Mix-in that gives a class the fast heap's operator new and delete.
#pragma once

#include "KorvantBase/FastHeap.h"

#include <cstddef>

namespace BaseDLL {

struct FastNewDelete {
    static void* operator new(std::size_t size) { return FastMalloc(size); }
    static void operator delete(void* block) { FastFree(block); }
    static void* operator new(std::size_t, void* where) { return where; }
    static void operator delete(void*, void*) {}
};

} // namespace BaseDLL
