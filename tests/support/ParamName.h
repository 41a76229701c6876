// Names the cases of a parameterised test by one text member of their parameter, given as the
// last argument of INSTANTIATE_TEST_SUITE_P: ParamName<&OrderCase::label>().
#pragma once

#include <gtest/gtest.h>

#include <string>

template <auto Member> struct ParamName {
    template <class Param> std::string operator()(const testing::TestParamInfo<Param>& info) const {
        return std::string(info.param.*Member);
    }
};
