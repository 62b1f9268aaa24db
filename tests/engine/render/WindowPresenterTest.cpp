// Which GL renderers count as software, so the window takes the surface path there.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/detail/WindowPresenter.h"
#include "support/CaseName.h"

namespace {

// One renderer string as the GL driver reports it, and whether it must count as software.
struct GlCase {
    const char* name;
    const char* renderer;
    bool software;
};

class SoftwareGlTest : public ::testing::TestWithParam<GlCase> {};

TEST_P(SoftwareGlTest, SoftwareRasterisersAreKnownByName) {
    EXPECT_EQ(engine::detail::WindowPresenter::IsSoftwareGl(GetParam().renderer),
              GetParam().software);
}

// Shared words must not decide. The AMD string contains LLVM just as llvmpipe's does, and the
// Intel one contains Mesa like the swrast one, yet both are real graphics hardware.
INSTANTIATE_TEST_SUITE_P(
    Renderers, SoftwareGlTest,
    ::testing::Values(GlCase{"Llvmpipe", "llvmpipe (LLVM 15.0.6, 256 bits)", true},
                      GlCase{"Softpipe", "softpipe", true},
                      GlCase{"MesaSwrast", "Mesa DRI swrast", true},
                      GlCase{"WindowsSoftware", "GDI Generic Software Rasterizer", true},
                      GlCase{"IntelGpu", "Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
                      GlCase{"AmdGpu", "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", false},
                      GlCase{"Unknown", "", false}),
    testing_support::CaseName{});

}  // namespace
