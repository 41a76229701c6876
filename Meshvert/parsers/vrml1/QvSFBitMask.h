// Named bits of a bit-mask type: one name, or names joined by "|" in parentheses, ORed.
#pragma once

#include "Meshvert/parsers/vrml1/QvSFEnum.h"

namespace meshvert {

class QvSFBitMask : public QvSFEnum {
public:
    bool readValue(QvReader& reader) override;

private:
    bool readNamedBit(QvReader& reader, QvAtom name, std::int32_t& bit);
};

} // namespace meshvert
