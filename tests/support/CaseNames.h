// The names GoogleTest gives the cases of a parameterised test: each case's own `name`, with
// every character that a test name may not hold made an underscore.
#pragma once

#include <cctype>
#include <string>

#include <gtest/gtest.h>

namespace quorlane::test {

struct CaseName {
    template <typename Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        std::string name = info.param.name;
        for (char& ch : name) {
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        }
        return name;
    }
};

}  // namespace quorlane::test
