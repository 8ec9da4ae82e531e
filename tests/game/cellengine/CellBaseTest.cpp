// The cell body: the mass-driven speed model, the wake and sleep requests, one vertical
// transition per frame step, and how the physics step moves the body in each gravity mode.
#include <gtest/gtest.h>

#include "engine/physics2d/Rigidbody2D.h"
#include "game/cellengine/CellBase.h"
#include "game/cellengine/CellFixture.h"

using Kestrum::CellEngine::CellBase;
using VS = CellBase::VERTICAL_STATE;

namespace {

// Makes single bodies from inline JSON, steps them and compares height, speed and state with
// worked values. Requests such as PushUp, Sleep and WakeUp are only recorded when called and are
// acted on in a later frame step, so the tests run a frame between a request and its check. A
// measurement takes its starting position after that frame, to keep the transition out of the
// distance. The gravity mode decides how a vertical state becomes motion: set speeds with OFF and
// FAKE, forces with REAL.
class CellBaseTest : public CellTest {
protected:
    // The rigidbody starts with gravityScale 0, so a different scale seen later was set by the
    // cell body itself.
    CellBase* Body(const std::string& fields = "", bool dynamic = true) {
        std::string f = fields.empty() ? "" : ", " + fields;
        auto* go = Make("Body", std::string(R"({"name": "Body", "components": [
            {"type": "Rigidbody2D", "bodyType": ")") +
                                    (dynamic ? "Dynamic" : "Kinematic") +
                                    R"(", "gravityScale": 0, "freezeRotation": true},
            {"type": "CellBase", "_body": "")" +
                                    f + "}]}");
        return go->GetComponent<CellBase>();
    }
    static float Y(CellBase* b) { return b->transform()->position().y; }
};

TEST_F(CellBaseTest, SpeedModel) {
    struct Case {
        float mass, minMass, threshold, expected;
        const char* why;
    };
    // The expected values fit max - (max - min) * mass / (threshold - minMass). For mass 100 that
    // is 3 - 2.9 * 100 / 4999 = 2.941988. Because the minimum mass is subtracted only below the
    // line, 4999.5 / 4999 exceeds 1 and the speed dips just under 0.1 before the threshold cuts
    // in.
    const Case cases[] = {
        {100, 1, 5000, 2.941988f, "light cell: nearly the max speed"},
        {2500, 1, 5000, 1.549710f, "half way"},
        {5000, 1, 5000, 0.1f, "at the threshold: exactly the min speed"},
        {9000, 1, 5000, 0.1f, "above the threshold: the min speed"},
        {0, 1, 5000, 3.0f, "mass 0: exactly the max speed"},
        {4999.5f, 1, 5000, 0.09971f, "just below the threshold: a little under min (plain-mass numerator)"},
        {50, 50, 50, 0.1f, "threshold at the minimum mass: factor 1, not a division by zero"},
    };
    for (const auto& c : cases) {
        CellBase* b =
            Body("\"_mass\": " + std::to_string(c.mass) + ", \"_minMass\": " + std::to_string(c.minMass));
        b->SetRiseProperties(0.1f, 3.0f, c.threshold);
        EXPECT_NEAR(b->RiseSpeed(), c.expected, 1e-4) << c.why;
        b->SetFallProperties(0.1f, 3.0f, c.threshold);
        EXPECT_NEAR(b->FallSpeed(), c.expected, 1e-4) << c.why;
        // The drop speed has no expected value here, but it too must survive the case where
        // threshold and minimum mass are equal.
        EXPECT_TRUE(std::isfinite(b->DropSpeed()));
    }
}

TEST_F(CellBaseTest, StartsAsleepWithoutWakeOnStartAndWakesOneStepAfterTheRequest) {
    CellBase* b = Body("\"WakeOnStart\": false, \"_gravityMode\": \"OFF\"");
    // This push is made while asleep on purpose: the last check shows that waking discards it, as
    // the body would otherwise go on to rise.
    b->PushUp();
    Frames(1);
    EXPECT_EQ(b->BodyState(), CellBase::STATE::INERT);
    EXPECT_TRUE(b->Body()->isKinematic());
    float y = Y(b);
    Frames(5);
    EXPECT_EQ(Y(b), y) << "motionless while asleep";
    b->WakeUp();
    EXPECT_EQ(b->BodyState(), CellBase::STATE::INERT) << "the request waits for the next frame step";
    Frames(1);
    EXPECT_EQ(b->BodyState(), CellBase::STATE::IDLE);
    EXPECT_FALSE(b->Body()->isKinematic());
    EXPECT_EQ(b->VerticalState(), VS::FREE_FALLING) << "the push made while asleep was cleared by the wake";
}

// The speed is the one SpeedModel gives for mass 100, so ten steps of 0.02 s lift the body by
// about 0.588.
TEST_F(CellBaseTest, RisingWithGravityOffMovesByTheRiseSpeedEveryPhysicsStep) {
    CellBase* b = Body("\"_gravityMode\": \"OFF\"");
    Frames(1);
    b->PushUp();
    Frames(1);
    ASSERT_EQ(b->VerticalState(), VS::RISING);
    float y0 = Y(b);
    Frames(10);
    EXPECT_NEAR(Y(b) - y0, 10 * 2.941988f * 0.02f, 2e-3);
    EXPECT_NEAR(b->transform()->position().x, 0.0f, 1e-5) << "horizontal motion comes from Offset alone";
}

TEST_F(CellBaseTest, AHeightBandStopsTheMoveAtItsEdgeAndWalksABodyOutsideBackIn) {
    CellBase* b = Body("\"_gravityMode\": \"OFF\"");
    Frames(1);
    // The edge lies 0.1 above the start. At 0.0588 a step the second step would end at 0.118, so
    // it has to be cut short there.
    b->SetHeightBand(-1.0f, 0.1f);
    b->PushUp();
    Frames(20);  // 0.059 a step: far past the edge without the band
    EXPECT_NEAR(Y(b), 0.1f, 1e-4) << "the rise stops on the edge";
    // Half a unit per step is far more than the band allows, which shows that the limit applies to
    // the whole move and not just to the rise.
    b->Offset = {0.0f, 0.5f};
    Frames(3);
    EXPECT_NEAR(Y(b), 0.1f, 1e-4) << "an outside displacement is held too";
    b->Offset = {};
    b->PushDown();
    Frames(60);
    EXPECT_NEAR(Y(b), -1.0f, 1e-4) << "and the drop on the bottom edge";

    // The band moves above the body: it climbs back at the return step, not in one jump.
    b->StopPushingDown();
    // Lets the drop end first, so that only the return to the band moves the body in the
    // measurement below.
    Frames(2);
    // The body sits at -1, one unit below the new bottom edge. The 4 + 60 frames that follow must
    // cover that unit, so the test needs a return step of at least about 1/64.
    b->SetHeightBand(0.0f, 1.0f);
    const float y0 = Y(b);
    Frames(4);
    EXPECT_NEAR(Y(b) - y0, 4 * CellBase::kBandReturnStep, 1e-4);
    Frames(60);
    EXPECT_NEAR(Y(b), 0.0f, 1e-4) << "and stops once inside";
    b->ClearHeightBand();
    // With the band cleared, 40 steps of 0.0588 reach about 2.35, well past the old top edge at 1.
    b->PushUp();
    Frames(40);
    EXPECT_GT(Y(b), 1.5f) << "without a band nothing holds it";
}

TEST_F(CellBaseTest, OffsetIsAddedOnlyWhileIdle) {
    CellBase* b = Body("\"_gravityMode\": \"OFF\", \"WakeOnStart\": false");
    b->Offset = {0.05f, 0};
    Frames(5);
    EXPECT_EQ(b->transform()->position().x, 0.0f) << "not even Offset moves an inert body";
    b->WakeUp();
    Frames(1);
    // Measured after the waking frame, so the four steps counted add exactly 4 * 0.05 = 0.2.
    float x = b->transform()->position().x;
    Frames(4);
    EXPECT_NEAR(b->transform()->position().x - x, 4 * 0.05f, 1e-3);
    // Offset stays set during the sleep; the body stops because it is inert, not because its
    // displacement ran out.
    b->Sleep();
    Frames(1);
    x = b->transform()->position().x;
    Frames(4);
    EXPECT_EQ(b->transform()->position().x, x);
}

// A request stays pending until the body is in a state that can use it, so one made too early
// takes effect later. The steps below follow such leftovers through rising, dropping and free
// fall.
TEST_F(CellBaseTest, OneTransitionPerFrameStepAndFlagsWaitForTheirState) {
    CellBase* b = Body("\"_gravityMode\": \"OFF\"");
    Frames(1);
    b->PushUp();
    b->PushDown();
    Frames(1);
    EXPECT_EQ(b->VerticalState(), VS::RISING) << "push up is tested first from free fall";
    Frames(1);
    EXPECT_EQ(b->VerticalState(), VS::DROPPING) << "the waiting push down applies one step later";

    b->PushUp();
    Frames(1);
    ASSERT_EQ(b->VerticalState(), VS::RISING);
    // Remains pending through the rise and cuts the next drop down to a single frame step.
    b->StopPushingDown();
    Frames(3);
    EXPECT_EQ(b->VerticalState(), VS::RISING) << "stop pushing down does nothing while rising";
    b->PushDown();
    Frames(1);
    EXPECT_EQ(b->VerticalState(), VS::DROPPING);
    Frames(1);
    EXPECT_EQ(b->VerticalState(), VS::FREE_FALLING) << "the old stop request ends the drop";

    b->StopPushingUp();  // made while falling: ends the next rise after one step
    Frames(2);
    EXPECT_EQ(b->VerticalState(), VS::FREE_FALLING);
    b->PushUp();
    Frames(1);
    EXPECT_EQ(b->VerticalState(), VS::RISING);
    Frames(1);
    EXPECT_EQ(b->VerticalState(), VS::FREE_FALLING);
}

TEST_F(CellBaseTest, DownRequestsSurviveASleepUpRequestsDoNot) {
    CellBase* b = Body("\"_gravityMode\": \"OFF\"");
    Frames(1);
    b->Sleep();
    Frames(1);
    ASSERT_EQ(b->BodyState(), CellBase::STATE::INERT);
    // All three requests are made before a frame runs. The wake clears the push up and keeps the
    // push down; had both survived, the body would rise, since up is tested first from free fall.
    b->PushDown();
    b->PushUp();
    b->WakeUp();
    Frames(1);
    // The first frame performs the wake, and this second one makes the vertical transition.
    Frames(1);
    EXPECT_EQ(b->VerticalState(), VS::DROPPING);
}

TEST_F(CellBaseTest, DragByGravityMode) {
    CellBase* real = Body("\"_gravityMode\": \"REAL\"");
    // Drag reaches the rigidbody at once in REAL mode, without a frame in between; in FAKE mode
    // the rigidbody's drag stays 0.
    real->SetDrag(5);
    EXPECT_EQ(real->Body()->drag, 5.0f);
    CellBase* fake = Body("\"_gravityMode\": \"FAKE\"");
    fake->SetDrag(5);
    EXPECT_EQ(fake->Body()->drag, 0.0f);
}

TEST_F(CellBaseTest, RealModeWakesWithLowGravityAndPushesWithForces) {
    CellBase* b = Body("\"_gravityMode\": \"REAL\"");
    Frames(1);
    EXPECT_FLOAT_EQ(b->Body()->gravityScale, 0.1f);
    b->PushUp();
    Frames(1);
    float y0 = Y(b);
    // Under a force the speed builds up gradually, so only the direction of the motion is checked,
    // not a distance.
    Frames(20);
    EXPECT_GT(Y(b), y0) << "a push-up force of 4 beats a tenth of gravity on a body of mass 1";
}

TEST_F(CellBaseTest, FakeModeDropsAtDropPlusFallSpeed) {
    CellBase* b = Body("\"_gravityMode\": \"FAKE\"");
    Frames(1);
    b->PushDown();
    Frames(1);
    float y0 = Y(b);
    Frames(10);
    // The two speeds add up during a drop in FAKE mode. The difference is taken as start minus end
    // because the body moves down.
    EXPECT_NEAR(y0 - Y(b), 10 * (b->DropSpeed() + b->FallSpeed()) * 0.02f, 2e-3);
}

}  // namespace
