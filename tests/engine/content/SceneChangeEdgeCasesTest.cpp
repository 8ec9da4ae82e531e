// Scene changes started or extended from hooks while the old scene is being unloaded.
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/content/SceneManager.h"
#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/Registry.h"
#include "engine/core/Time.h"
#include "engine/core/Timers.h"
#include "engine/platform/Storage.h"
#include "support/Unwrap.h"

#include "support/ContentFolderTest.h"
#include "support/EdgeCaseComponents.h"

using namespace engine;
using testsupport::RbDebris;
namespace fs = std::filesystem;

namespace {

// Asks for another scene while its own scene is being unloaded.
class RbReloader : public Component {
public:
    // Static because the component is destroyed with its scene, and the test reads the outcome
    // afterwards.
    static inline std::string loadNowError;
    // Starts as true so that false can only come from a refused call; if OnDestroy did not run,
    // the test would fail.
    static inline bool loadNowResult = true;
    // Tries both ways of asking. The queued request reports its refusal as a warning in the log,
    // the immediate one through its result and message.
    void OnDestroy() override {
        SceneManager::LoadScene("three");
        loadNowResult = Unwrap(SceneManager::LoadSceneNow("three"), loadNowError);
    }
};
HT_COMPONENT(RbReloader) {}

// Each test gets its own content folder and captured log.
class SceneChangeTest : public testsupport::ContentFolderTest {
protected:
    // The results are static and would otherwise carry over from one test to the next.
    void SetUp() override {
        RbReloader::loadNowError.clear();
        RbReloader::loadNowResult = true;
    }
};

// ---- scene changes started or extended from hooks --------------------------------------------

TEST_F(SceneChangeTest, ObjectsCreatedInOnDestroyDuringASceneChangeGoWithTheOldScene) {
    // One debris component sits on a root and one on a child, so creation from OnDestroy is
    // covered at both depths.
    Write("Scenes/one.scene.json", R"({"objects": [
      {"name": "Crate", "components": [{"type": "RbDebris", "chain": 2}]},
      {"name": "Nested", "children": [{"name": "Barrel", "components": [{"type": "RbDebris"}]}]}]})");
    Write("Scenes/two.scene.json", R"({"objects": [{"name": "Fresh"}]})");
    std::string error;
    ASSERT_TRUE(Unwrap(SceneManager::LoadSceneNow("one"), error)) << error;
    // Queued here and carried out by the frame below, so OnDestroy runs inside the scene change.
    SceneManager::LoadScene("two");
    Engine::Frame(0.02);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "two");
    EXPECT_EQ(GameObject::Find("debris"), nullptr);
    // Counts live objects whatever their name, so it also catches leftovers that the search for
    // "debris" would miss.
    EXPECT_EQ(World::LiveObjectCount(), 1u) << "only the new scene's object";
    EXPECT_TRUE(warnings.empty());
}

TEST_F(SceneChangeTest, SceneLoadRequestedWhileTheOldSceneUnloadsIsIgnored) {
    Write("Scenes/one.scene.json",
          R"({"objects": [{"name": "Stubborn", "components": [{"type": "RbReloader"}]}]})");
    Write("Scenes/two.scene.json", R"({"objects": [{"name": "Two"}]})");
    Write("Scenes/three.scene.json", R"({"objects": [{"name": "Three"}]})");
    std::string error;
    ASSERT_TRUE(Unwrap(SceneManager::LoadSceneNow("one"), error)) << error;
    SceneManager::LoadScene("two");
    Engine::Frame(0.02);
    // The first frame changes to "two". The second gives a request for "three" that was wrongly
    // kept its chance to run, which the checks below would then notice.
    Engine::Frame(0.02);
    EXPECT_EQ(SceneManager::GetActiveScene().name, "two");
    EXPECT_NE(GameObject::Find("Two"), nullptr);
    EXPECT_EQ(GameObject::Find("Three"), nullptr);
    EXPECT_FALSE(SceneManager::HasPendingLoad());
    EXPECT_TRUE(Has(warnings, "\"three\"")) << "the ignored request is reported";
    // The immediate load must be refused too: it would otherwise start a second change inside the
    // unfinished one.
    EXPECT_FALSE(RbReloader::loadNowResult);
    EXPECT_NE(RbReloader::loadNowError.find("being unloaded"), std::string::npos) << RbReloader::loadNowError;
}

}  // namespace
