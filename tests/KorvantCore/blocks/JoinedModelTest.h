// A model test whose runs are compared with the reference traces kept in tests/fixtures/models.
#pragma once

#include "tests/KorvantCore/blocks/ModelFixture.h"

#include <string>
#include <vector>

class JoinedModelTest : public ModelTest {
protected:
    // A reference file, whole and as lines.
    static std::string fixtureText(const char* name);
    static std::vector<std::string> fixtureLines(const char* name);
};
