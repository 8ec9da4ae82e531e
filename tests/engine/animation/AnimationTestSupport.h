#pragma once
// Small scenes for the animation tests: clips and controllers made from JSON text, a receiver
// component that records the animation events it gets, and a private content folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimationClip.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/Component.h"
#include "engine/core/Registry.h"

namespace animtest {

// Records every event as "Method(argument)"; a few methods act back on the scene.
class EventLog : public engine::Component {
public:
    static std::vector<std::string>& Calls();
    void Mark(const std::string& arg) { Calls().push_back("Mark(" + arg + ")"); }
    void Kill();                               // Destroy(gameObject)
    void KillNow();                            // DestroyImmediate(gameObject)
    void Hide();                               // deactivates the object
    void Raise(const std::string& parameter);  // SetBool(parameter, true) on the Animator
    void Replay(const std::string& clipName);  // Play(clipName) on the legacy Animation
};

std::shared_ptr<engine::AnimationClip> Clip(const std::string& json, const std::string& path = "Test/Clip");
std::shared_ptr<engine::AnimatorController> Controller(
    const std::string& json, const std::map<std::string, std::shared_ptr<engine::AnimationClip>>& clips);

// A content folder below the test's data folder, searched before the real content.
class ContentFolder : public testing::Test {
protected:
    std::filesystem::path dir;
    std::vector<std::string> savedRoots;
    void SetUp() override;
    void TearDown() override;
    void Write(const std::string& rel, const std::string& text);
};

}  // namespace animtest
