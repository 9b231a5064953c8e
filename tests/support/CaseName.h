#pragma once
// The name generator of tables of cases whose parameter has a `name`: each case
// prints as its name.
#include <gtest/gtest.h>
#include <string>

struct CaseName
{
    template <typename P>
    std::string operator()(const ::testing::TestParamInfo<P>& tested) const
    {
        return std::string(tested.param.name);
    }
};
