#pragma once
// Names of parameterised cases, so that test lists and failures read
// "Operations/ColorMixTest.Mixes.../Add_00FFFFFF_00000001" and stay the same from one
// run to the next.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>

// text as gtest accepts a name: letters and digits stay, every run of other
// characters becomes one underscore, none at either end.
inline std::string CaseName(std::string_view text)
{
    std::string out;
    for (char ch : text) {
        if (std::isalnum(static_cast<unsigned char>(ch)))
            out += ch;
        else if (!out.empty() && out.back() != '_')
            out += '_';
    }
    while (!out.empty() && out.back() == '_')
        out.pop_back();
    return out;
}

// The name generator of cases that carry a `name`.
struct NameOfCase
{
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const
    {
        return CaseName(info.param.name);
    }
};
