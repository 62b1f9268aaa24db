// What the generators write is what is checked in: a recipe changed without
// its output (the level music once came out 8 s long over the shipped 16 s),
// or an output touched by hand, is named here with the generator to run.
#include <gtest/gtest.h>

#include <string>

#include "support/RunBinary.h"

namespace {

TEST(Regen, EveryGeneratorWritesTheContentAsCheckedIn) {
    std::string out;
    EXPECT_EQ(testing_support::RunProgram(
                  DUNMERE_PYTHON3,
                  {std::string(DUNMERE_TOOLS_DIR) + "/regen/regen.py", "--contentgen",
                   DUNMERE_CONTENTGEN, "--lettergen", DUNMERE_LETTERGEN},
                  &out),
              0)
        << out;
    EXPECT_EQ(out, "");
}

}  // namespace
