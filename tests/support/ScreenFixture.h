#pragma once
// Tests that need a given screen size open the null render device at that size and put the
// default back afterwards.
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/Platform.h"
#include "engine/render/RenderDevice.h"
#include "support/Unwrap.h"

inline void SetScreen(int w, int h) {
    engine::PlatformOptions o;
    o.headless = true;
    o.width = w;
    o.height = h;
    std::string error;
    ASSERT_TRUE(Unwrap(engine::RenderDevice::Open(o), error)) << error;
}

class ScreenTest : public testing::Test {
protected:
    void TearDown() override {
        engine::RenderDevice::SetResolutionCap(0, 0);
        SetScreen(960, 540);
    }
};
