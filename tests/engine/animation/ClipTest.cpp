// Keyframe clips: interpolation, looping and clamping, object paths, and the reader's checks.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_image.h>

#include "AnimationTestSupport.h"
#include "engine/animation/Animation.h"
#include "engine/animation/AnimationClipReader.h"
#include "engine/content/ContentCheck.h"
#include "engine/content/Resources.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/render/SpriteRenderer.h"
#include "support/Unwrap.h"

using namespace engine;
using animtest::Clip;

namespace {

// There is no "length", so the last key at 2 s sets it. The tracks end and begin at different
// times on purpose: rotation has no key after 1 s and scale none before it, so samples there must
// hold the nearest key.
const char* kMoves = R"({"tracks": [
  {"path": "", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [10, 0, 0]},
                                                {"time": 2, "value": [10, 20, 0]}]},
  {"path": "", "property": "rotation", "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 1, "value": [0, 0, 270]}]},
  {"path": "", "property": "scale", "keys": [{"time": 1, "value": [1, 1, 1]}, {"time": 2, "value": [3, 1, 1]}]},
  {"path": "Arm", "property": "active", "keys": [{"time": 0, "value": true}, {"time": 1, "value": false}]}]})";

struct SampleCase {
    double t;
    Vector3 position;
    float angleZ;  // expected Euler z, degrees in [0, 360)
    float scaleX;
    bool armActive;
};

class ClipSampleTest : public testing::TestWithParam<SampleCase> {};

TEST_P(ClipSampleTest, InterpolatesVectorsAndStepsFlags) {
    auto clip = Clip(kMoves);
    ASSERT_NE(clip, nullptr);
    GameObject* root = GameObject::Create("Root");
    // The object's name has to equal the track path "Arm", and it must be a child of the sampled
    // root to be found.
    GameObject* arm = GameObject::Create("Arm");
    arm->transform()->SetParent(root->transform());
    const SampleCase& c = GetParam();
    clip->Sample(root, c.t);
    Vector3 p = root->transform()->localPosition();
    EXPECT_NEAR(p.x, c.position.x, 1e-4);
    EXPECT_NEAR(p.y, c.position.y, 1e-4);
    EXPECT_NEAR(root->transform()->localEulerAngles().z, c.angleZ, 1e-2);
    EXPECT_NEAR(root->transform()->localScale().x, c.scaleX, 1e-5);
    EXPECT_EQ(arm->activeSelf(), c.armActive);
}

// At 1.5 the position is half-way from (10, 0) to (10, 20), so y is 10, and scale x is half-way
// from 1 to 3, so 2. Rotation is past its last key and stays at 270. The flag does not blend: it
// is still true at 0.999 and turns false exactly at its key at 1.
INSTANTIATE_TEST_SUITE_P(
    Times, ClipSampleTest,
    testing::Values(SampleCase{0, {0, 0, 0}, 0, 1, true},
                    // Half-way through a 270 degree turn is 135, not the short way round.
                    SampleCase{0.5, {5, 0, 0}, 135, 1, true},
                    SampleCase{0.999, {9.99f, 0, 0}, 269.73f, 1, true},
                    SampleCase{1, {10, 0, 0}, 270, 1, false}, SampleCase{1.5, {10, 10, 0}, 270, 2, false},
                    SampleCase{2, {10, 20, 0}, 270, 3, false}));

TEST(ClipTest, LoopingWrapsAndClampingHoldsTheEnd) {
    auto looping = Clip(R"({"length": 2, "loop": true})");
    auto clamped = Clip(R"({"length": 2})");
    struct Case {
        double play, loopLocal, clampLocal;
    };
    // For a looping clip of 2 s, 7.25 is three passes of 2 plus 1.25. A time that is an exact
    // multiple counts as the end of a pass and not as the start of the next, so 4 gives 2, while 0
    // stays 0. The clamped clip stops at 2. These times are exact in binary, so the comparison can
    // be strict.
    for (Case c :
         {Case{0, 0, 0}, Case{0.5, 0.5, 0.5}, Case{2.5, 0.5, 2}, Case{4, 2, 2}, Case{7.25, 1.25, 2}}) {
        EXPECT_DOUBLE_EQ(looping->LocalTime(c.play), c.loopLocal) << c.play;
        EXPECT_DOUBLE_EQ(clamped->LocalTime(c.play), c.clampLocal) << c.play;
    }
}

TEST(ClipTest, TracksReachNestedAndInactiveObjectsAndSkipMissingOnes) {
    auto clip = Clip(R"({"tracks": [
      {"path": "Body/Hand", "property": "position", "keys": [{"time": 0, "value": [1, 2, 3]}]},
      {"path": "Body/Gone", "property": "position", "keys": [{"time": 0, "value": [9, 9, 9]}]},
      {"path": "Body/Hand", "property": "active", "keys": [{"time": 0, "value": true}]}]})");
    GameObject* root = GameObject::Create("Root");
    GameObject* body = GameObject::Create("Body");
    GameObject* hand = GameObject::Create("Hand");
    body->transform()->SetParent(root->transform());
    hand->transform()->SetParent(body->transform());
    // The hand is inactive when sampling starts, yet its position track must reach it, and the
    // active track must be able to switch it back on. A lookup that skipped inactive objects would
    // break both.
    hand->SetActive(false);
    clip->Sample(root, 0);
    EXPECT_EQ(hand->transform()->localPosition(), (Vector3{1, 2, 3}));
    EXPECT_TRUE(hand->activeSelf());
    // "Body/Gone" has no object. Its value must be dropped and not land on a parent, so root and
    // body have to stay at zero.
    EXPECT_EQ(root->transform()->localPosition(), Vector3::zero());
    EXPECT_EQ(body->transform()->localPosition(), Vector3::zero());
}

// The last key is at 0.75 and the last event at 1.25, so the length becomes 1.25. A and B share
// the time 0.5 and must keep their order of listing, while C, listed first, moves to the end. The
// numeric argument 3 arrives as the text "3".
TEST(ClipReaderTest, LengthDefaultsToTheLastKeyOrEventAndEventsAreSortedStably) {
    auto clip = Clip(R"({"tracks": [{"path": "", "property": "position",
                                      "keys": [{"time": 0, "value": [0, 0, 0]}, {"time": 0.75, "value": [1, 0, 0]}]}],
                         "events": [{"time": 1.25, "function": "C"}, {"time": 0.5, "function": "A", "argument": 3},
                                    {"time": 0.5, "function": "B", "argument": "x"}]})");
    ASSERT_NE(clip, nullptr);
    EXPECT_FLOAT_EQ(clip->length, 1.25f);
    ASSERT_EQ(clip->events.size(), 3u);
    EXPECT_EQ(clip->events[0].functionName, "A");
    EXPECT_EQ(clip->events[0].argument, "3");
    EXPECT_EQ(clip->events[1].functionName, "B");
    EXPECT_EQ(clip->events[2].functionName, "C");
    EXPECT_FALSE(clip->loop);
}

struct BadClip {
    const char* json;
    const char* expected;  // fragment of one reported problem
};

class ClipReaderErrorTest : public testing::TestWithParam<BadClip> {};

TEST_P(ClipReaderErrorTest, NamesFileAndJsonPath) {
    std::vector<std::string> errors;
    EXPECT_EQ(AnimationClipReader::Read(GetParam().json, "Anim/Bad.anim.json", errors), nullptr);
    // A bad clip may give several messages. Joining them lets a row look for its own without
    // fixing the number or order of the others.
    std::string all;
    for (auto& e : errors) all += e + "\n";
    EXPECT_NE(all.find(std::string("Anim/Bad.anim.json: ") + GetParam().expected), std::string::npos) << all;
}

// 1e999 is too large for a double and is reported as invalid JSON. A misspelt key such as "lenght"
// is an error, so a typo can't silently leave the default in force. "A//B" has an empty name
// between its slashes. Two keys at the same time are refused because times must strictly rise. An
// explicit length of 1 s can't hold an event at 2 s, though without "length" the clip would simply
// become 2 s long.
INSTANTIATE_TEST_SUITE_P(
    Cases, ClipReaderErrorTest,
    testing::Values(
        BadClip{R"({"tracks": [)", "/: not valid JSON"}, BadClip{R"({"length": 1e999})", "/: not valid JSON"},
        BadClip{"[1, 2]", "/: expected a clip object"}, BadClip{R"({"lenght": 1})", "/lenght: unknown key"},
        BadClip{R"({"length": -1})", "/length: expected a time in seconds"},
        BadClip{R"({"loop": "yes"})", "/loop: expected true or false"},
        BadClip{R"({"tracks": [{"path": "", "property": "colour", "keys": [{"time": 0, "value": 1}]}]})",
                "/tracks/0/property: expected one of position"},
        BadClip{R"({"tracks": [{"property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})",
                "/tracks/0/path: expected the object path"},
        BadClip{
            R"({"tracks": [{"path": "A//B", "property": "position", "keys": [{"time": 0, "value": [0, 0, 0]}]}]})",
            "/tracks/0/path: not an object path"},
        BadClip{R"({"tracks": [{"path": "", "property": "position", "keys": []}]})",
                "/tracks/0/keys: expected a list of at least one key"},
        BadClip{R"({"tracks": [{"path": "", "property": "position",
                    "keys": [{"time": 1, "value": [0, 0, 0]}, {"time": 1, "value": [1, 0, 0]}]}]})",
                "/tracks/0/keys/1/time: key times must rise"},
        BadClip{R"({"tracks": [{"path": "", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}]}]})",
                "/tracks/0/keys/0/value: expected [x, y, z]"},
        BadClip{
            R"({"tracks": [{"path": "", "property": "position", "keys": [{"time": 0, "value": [0, "a", 0]}]}]})",
            "/tracks/0/keys/0/value/1: expected a number"},
        BadClip{R"({"tracks": [{"path": "", "property": "active", "keys": [{"time": 0, "value": 1}]}]})",
                "/tracks/0/keys/0/value: expected true or false"},
        BadClip{R"({"tracks": [{"path": "", "property": "sprite", "keys": [{"time": 0, "value": ""}]}]})",
                "/tracks/0/keys/0/value: expected a sprite reference"},
        BadClip{R"({"tracks": [{"path": "", "property": "active", "keys": [{"time": 0}]}]})",
                "/tracks/0/keys/0: missing \"value\""},
        BadClip{R"({"tracks": [{"path": "X", "property": "active", "keys": [{"time": 0, "value": true}]},
                               {"path": "X", "property": "active", "keys": [{"time": 0, "value": false}]}]})",
                "/tracks/1: a second track for the same object and property"},
        BadClip{R"({"events": [{"time": 0.5}]})", "/events/0/function: expected the name of the method"},
        BadClip{R"({"events": [{"time": 0.5, "function": "F", "argument": [1]}]})",
                "/events/0/argument: expected a string or a number"},
        BadClip{R"({"length": 1, "events": [{"time": 2, "function": "F"}]})",
                "/length: the clip is 1 s long but has a key or event at 2 s"}));

class ClipFileTest : public animtest::ContentFolder {};

TEST_F(ClipFileTest, BrokenClipFailsItsLoadItsUsersAndTheContentCheck) {
    // The position value has two numbers in place of three, so the file is valid JSON but not a
    // valid clip.
    Write("Anim/Broken.anim.json", R"({"tracks": [{"path": "", "property": "position",
                                        "keys": [{"time": 0, "value": [0, 0]}]}]})");
    Write("Anim/User.prefab.json",
          R"({"name": "User", "components": [{"type": "Animation", "clip": "Anim/Broken"}]})");
    std::string error;
    EXPECT_EQ(Unwrap(Resources::TryLoad<AnimationClip>("Anim/Broken"), error), nullptr);
    EXPECT_NE(error.find("Anim/Broken.anim.json: /tracks/0/keys/0/value: expected [x, y, z]"),
              std::string::npos)
        << error;

    // Emptied so that the next search can't match text left over from the clip's own failure.
    error.clear();
    EXPECT_EQ(Unwrap(Resources::TryLoad<Prefab>("Anim/User"), error), nullptr);
    // The user's report starts with its own file and the component's place in it, so a reader can
    // follow the fault from the prefab to the clip.
    EXPECT_NE(error.find("Anim/User.prefab.json: /components/0/clip"), std::string::npos) << error;

    EXPECT_EQ(Unwrap(Resources::TryLoad<AnimationClip>("Anim/Absent"), error), nullptr);
    EXPECT_NE(error.find("looked for Anim/Absent.anim.json"), std::string::npos) << error;

    // This clip is well formed. The misspelt method shows up when names are compared with the
    // registered components, which is the content check's part.
    Write("Anim/Typo.anim.json",
          R"({"events": [{"time": 0.5, "function": "Mrak"}, {"time": 1, "function": "Mark"}]})");
    auto problems = ContentCheck::Run();
    auto reported = [&](const std::string& fragment) {
        for (auto& p : problems)
            if (p.find(fragment) != std::string::npos) return true;
        return false;
    };
    EXPECT_TRUE(reported("Anim/Broken.anim.json: /tracks/0"));
    EXPECT_TRUE(
        reported("Anim/Typo.anim.json: /events: no component has a method \"Mrak\" (event at 0.5 s)"));
    // "Mark" is in the same file as the typo, so its absence from the problems shows that the
    // check tells known names from unknown ones.
    EXPECT_FALSE(reported("method \"Mark\"")) << "registered by a test component";
}

TEST_F(ClipFileTest, SpriteTrackStepsThroughFramesOfASheet) {
    // The image is 8 x 4 pixels, room for two 4 x 4 frames side by side. They start at x = 0 and x
    // = 4 in the sheet description below.
    SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 8, 4, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(image, nullptr);
    // Saving the PNG does not create the folder, and Write, which would, has not been used for
    // "Sprites" yet.
    std::filesystem::create_directories(dir / "Sprites");
    ASSERT_EQ(IMG_SavePNG(image, (dir / "Sprites/Duck.png").c_str()), 0) << IMG_GetError();
    SDL_FreeSurface(image);
    Write("Sprites/Duck.json", R"({"pixelsPerUnit": 100, "frames": {
        "Walk_0": {"x": 0, "y": 0, "w": 4, "h": 4, "pivot": [0.5, 0]},
        "Walk_1": {"x": 4, "y": 0, "w": 4, "h": 4, "pivot": [0.5, 0]}}})");
    // A sprite reference is the sheet's path, a colon and the frame's name. The sheet and its
    // image are written first because loading the clip resolves these references.
    Write("Anim/Duck/Walk.anim.json",
          R"({"length": 0.5, "loop": true, "tracks": [{"path": "Body", "property": "sprite",
        "keys": [{"time": 0, "value": "Sprites/Duck:Walk_0"}, {"time": 0.25, "value": "Sprites/Duck:Walk_1"}]}]})");
    Write("Anim/Duck/Bad.anim.json", R"({"tracks": [{"path": "", "property": "sprite",
        "keys": [{"time": 0, "value": "Sprites/Duck:Walk_0"}, {"time": 1, "value": "Sprites/Duck:Fly_0"}]}]})");

    auto clip = Resources::Load<AnimationClip>("Anim/Duck/Walk");
    ASSERT_NE(clip, nullptr);
    GameObject* duck = GameObject::Create("Duck");
    GameObject* body = GameObject::Create("Body");
    body->transform()->SetParent(duck->transform());
    // The renderer sits on the child that the track path "Body" names, while the Animation
    // component sits on the parent, from which paths are counted.
    auto* renderer = body->AddComponent<SpriteRenderer>();
    auto* anim = duck->AddComponent<Animation>();
    anim->clip = clip;
    anim->Play();
    auto frame = [&] { return renderer->sprite ? renderer->sprite->name : std::string("none"); };
    std::vector<std::string> seen;
    // The five frames end at 0.125, 0.25, 0.375, 0.5 and 0.625 s. Walk_1 appears exactly at its
    // key at 0.25 and is held, with no blending between sprites. The last time is 0.125 into the
    // second pass, so Walk_0 is back.
    for (int i = 0; i < 5; ++i) {
        Engine::Frame(0.125);
        seen.push_back(frame());
    }
    // 0.5 s closes the first pass (its last frame); 0.625 s is early in the second.
    EXPECT_EQ(seen, (std::vector<std::string>{"Walk_0", "Walk_1", "Walk_1", "Walk_1", "Walk_0"}));

    std::string error;
    EXPECT_EQ(Unwrap(Resources::TryLoad<AnimationClip>("Anim/Duck/Bad"), error), nullptr);
    // The first key is good and the second, index 1, names a frame the sheet lacks. One bad
    // reference makes the whole clip fail to load.
    EXPECT_NE(error.find("Anim/Duck/Bad.anim.json: /tracks/0/keys/1/value: "), std::string::npos) << error;
    EXPECT_NE(error.find("no frame \"Fly_0\""), std::string::npos) << error;
}

}  // namespace
