// Which renderer a window gets: asked for by name, or chosen by what the machine's GL is.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/RenderDevice.h"

using namespace engine;
using Choice = RenderDevice::Choice;

namespace {

// The name becomes the suffix of the generated test name, so it must be unique and hold only
// letters, digits and underscores. The reasonPart need only occur somewhere in the reason, which
// leaves the rest of its wording free to change.
struct ChoiceCase {
    const char* name;
    const char* asked;
    bool gpu;
    const char* gl;
    Choice expected;
    const char* reasonPart;
};

class RendererChoiceTest : public testing::TestWithParam<ChoiceCase> {};

// The choice and the explanation are checked together, because ChooseRenderer returns one and
// writes the other into its last argument.
TEST_P(RendererChoiceTest, FollowsTheRequestThenTheDriver) {
    const ChoiceCase& c = GetParam();
    std::string reason;
    EXPECT_EQ(RenderDevice::ChooseRenderer(c.asked, c.gpu, c.gl, reason), c.expected);
    EXPECT_NE(reason.find(c.reasonPart), std::string::npos) << reason;
}

// With "auto", a missing GPU device or a software GL name gives SOFTWARE, while an empty GL name
// with a GPU present still gives ACCELERATED. The two forced rows contradict the machine on
// purpose: the request wins.
INSTANTIATE_TEST_SUITE_P(
    Cases, RendererChoiceTest,
    testing::Values(
        ChoiceCase{"NoGpuDevice", "auto", false, "", Choice::SOFTWARE, "no GPU device"},
        ChoiceCase{"Llvmpipe", "auto", true, "llvmpipe (LLVM 15.0.6, 256 bits)", Choice::SOFTWARE,
                   "llvmpipe"},
        ChoiceCase{"Softpipe", "auto", true, "Softpipe", Choice::SOFTWARE, "in software"},
        ChoiceCase{"SwiftShader", "auto", true, "Google SwiftShader", Choice::SOFTWARE, "in software"},
        ChoiceCase{"RealGpu", "auto", true, "Mesa Intel(R) UHD Graphics 620", Choice::ACCELERATED, "Intel"},
        ChoiceCase{"GpuBeforeTheDriverIsKnown", "auto", true, "", Choice::ACCELERATED, "GPU device"},
        ChoiceCase{"ForcedSoftwareOnAGpu", "software", true, "NVIDIA GeForce", Choice::SOFTWARE, "asked for"},
        ChoiceCase{"ForcedAcceleratedWithoutGpu", "accelerated", false, "llvmpipe", Choice::ACCELERATED,
                   "asked for"}),
    [](const auto& info) { return std::string(info.param.name); });

// Names match whole and by case, so "Auto" and the empty string are refused.
TEST(RendererNameTest, OnlyTheThreeNamesAreSettings) {
    for (const char* ok : {"auto", "software", "accelerated"})
        EXPECT_TRUE(RenderDevice::ValidRendererName(ok));
    for (const char* bad : {"", "Auto", "opengl", "gpu"})
        EXPECT_FALSE(RenderDevice::ValidRendererName(bad)) << bad;
}

}  // namespace
