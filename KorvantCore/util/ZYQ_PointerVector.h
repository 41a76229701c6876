// Growable vector of pointers to T; it does not own what they point at.
#pragma once

#include "KorvantCore/util/ZYQ_ScalarVector.h"

template <typename T> using ZYQ_PointerVector = ZYQ_ScalarVector<T*>;
