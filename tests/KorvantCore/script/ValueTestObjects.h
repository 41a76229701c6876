// Stand-ins for the objects values own: a list variable or list cell (an Object copied with
// `copy` and deleted through its destructor; also a list that a value only refers to) and a time
// sequence (a model object deleted through the deletion protocol). Both count the live
// instances.
#pragma once

#include "KorvantBase/Object.h"
#include "KorvantCore/objects/TolvaneObject.h"

class TestCell : public Object {
public:
    static inline int live = 0;
    TestCell() { ++live; }
    ~TestCell() override { --live; }
    Object* copy() const override { return new TestCell; }
};

class TestSequence : public TolvaneObject {
public:
    static inline int live = 0;
    TestSequence() { ++live; }
    ~TestSequence() override { --live; }
    Object* copy() const override { return new TestSequence; }
    void finishDelete() override { delete this; }
};
