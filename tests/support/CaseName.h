// Names each case of a parameterised suite after its `name` member, so a test's
// name says which case it runs and reads the same in every build.
#pragma once

#include <gtest/gtest.h>

#include <string>

namespace testing_support {

struct CaseName {
    template <class Case>
    std::string operator()(const ::testing::TestParamInfo<Case>& info) const {
        return info.param.name;
    }
};

}  // namespace testing_support
