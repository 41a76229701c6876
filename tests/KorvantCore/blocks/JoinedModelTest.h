// A model test whose objects are joined as the method language joins them, and whose runs are
// compared with the reference traces kept in tests/fixtures/models.
#pragma once

#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <string>
#include <vector>

class JoinedModelTest : public ModelTest {
protected:
    // Joins two objects as the member "connect" does: into the start's frame, a frame at either
    // end through its interface. Null, failing the test, when it is refused.
    NwArc* join(NwObj* start, NwObj* end);

    // A reference file, whole and as lines.
    static std::string fixtureText(const char* name);
    static std::vector<std::string> fixtureLines(const char* name);
};
