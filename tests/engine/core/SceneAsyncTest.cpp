// Background scene loads.
#include <gtest/gtest.h>

#include "support/EngineFixture.h"

using namespace engine;
using testsupport::EngineTest;

namespace {

// Loads scenes in the background and follows the operation object from its first progress value to
// completion. Scenes are registered as builder functions that create one named object, so looking
// up that name tells whether a scene is there. Nothing moves between calls to Frames, which is why
// each check is tied to a frame count.
class SceneAsyncTest : public EngineTest {};

TEST_F(SceneAsyncTest, ProgressStaysBelowNineTenthsUntilActivationIsAllowed) {
    int built = 0;
    SceneManager::RegisterScene("Big", [&](Scene&) { ++built; GameObject::Create("BigRoot"); });
    auto op = SceneManager::LoadSceneAsync("Big");
    // Has to be set before any frame runs, or the load would go on to activate by itself.
    op->allowSceneActivation = false;
    int completed = 0;
    op->completed.Add([&](AsyncOperation& o) {
        ++completed;
        EXPECT_TRUE(o.IsDone());
        EXPECT_NE(GameObject::Find("BigRoot"), nullptr) << "completion comes after the scene is there";
    });
    std::vector<float> seen;
    for (int i = 0; i < 10; ++i) {
        Frames(1);
        seen.push_back(op->Progress());
    }
    for (float p : seen) EXPECT_LE(p, 0.9f);
    // Progress reaches 0.9 on the third frame (seen[2]) and is still there on the tenth, with the
    // builder not yet called.
    EXPECT_FLOAT_EQ(seen.back(), 0.9f);
    EXPECT_LT(seen.front(), 0.9f) << "progress is reported on the way";
    EXPECT_FLOAT_EQ(seen[2], 0.9f) << "the default three load frames reach 0.9 exactly";
    EXPECT_EQ(built, 0);
    EXPECT_FALSE(op->IsDone());

    op->allowSceneActivation = true;
    Frames(1);
    EXPECT_EQ(built, 1);
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.f);
    EXPECT_EQ(completed, 1);
    // More frames would expose a completion event raised twice.
    Frames(3);
    EXPECT_EQ(completed, 1);
}

TEST_F(SceneAsyncTest, AnUnknownSceneFailsAtOnce) {
    // The caller gets an operation that is already done and failed, with no frame run.
    auto op = SceneManager::LoadSceneAsync("Ghost");
    EXPECT_TRUE(op->IsDone());
    EXPECT_TRUE(op->Failed());
}

TEST_F(SceneAsyncTest, AdditiveLoadKeepsTheMainSceneAndUnloadRemovesOnlyItself) {
    SceneManager::RegisterScene("Main", [](Scene&) { GameObject::Create("MainRoot"); });
    SceneManager::RegisterScene("Popup", [](Scene&) { GameObject::Create("PopupRoot"); });
    SceneManager::LoadScene("Main");
    Frames(1);
    auto op = SceneManager::LoadSceneAsync("Popup", LoadSceneMode::Additive);
    // Three frames of loading at the default, and one more to leave room for the activation.
    Frames(4);
    ASSERT_TRUE(op->IsDone());
    EXPECT_NE(GameObject::Find("MainRoot"), nullptr);
    EXPECT_NE(GameObject::Find("PopupRoot"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene().Name(), "Main");
    int unloaded = 0;
    SceneManager::SceneUnloaded().Add([&](SceneRef) { ++unloaded; });
    SceneManager::UnloadScene(op->GetScene());
    Frames(1);
    EXPECT_EQ(unloaded, 1);
    EXPECT_EQ(GameObject::Find("PopupRoot"), nullptr);
    EXPECT_NE(GameObject::Find("MainRoot"), nullptr);
    // The operation still holds its scene reference after the unload, and that reference must now
    // report itself invalid.
    EXPECT_FALSE(op->GetScene().IsValid());
}

}  // namespace
