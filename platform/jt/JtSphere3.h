// A sphere by its centre and radius.
#pragma once

#include "platform/jt/JtFixedVec.h"

template <class T> struct JtSphere3 {
    JtFixedVec<T, 3> centre{};
    T radius{};
};
