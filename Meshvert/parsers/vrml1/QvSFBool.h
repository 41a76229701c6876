// A truth value: 0, 1, TRUE or FALSE.
#pragma once

#include "Meshvert/parsers/vrml1/QvSField.h"

#include <cstdint>

namespace meshvert {

class QvSFBool : public QvSField {
public:
    bool readValue(QvReader& reader) override;

    std::int32_t value = 0;
};

} // namespace meshvert
