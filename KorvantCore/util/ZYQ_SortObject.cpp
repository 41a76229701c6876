#include "KorvantCore/util/ZYQ_SortObject.h"

ZYQ_SortObject::~ZYQ_SortObject() = default;
