// The broken ball and the skin attach.
#include <gtest/gtest.h>

#include "ball_play_fixture.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"

namespace {

class BreakupTest : public balltest::BallPlayTest {
protected:
    void Die()
    {
        StartLevel("o..");
        ball->MouseDown();
        // A failed ASSERT leaves only Die, so the calling test would still run on after it.
        ASSERT_EQ(flow.deaths, 1);
    }
    std::vector<engine::Rigidbody*> Pieces() const
    {
        std::vector<engine::Rigidbody*> out;
        for (const auto& piece : ball->destructRigidbodies) out.push_back(piece.Get());
        return out;
    }
};

TEST_F(BreakupTest, TheBrokenBallHasChunkyPiecesWithRigidBodies)
{
    const size_t n = ball->destructRigidbodies.size();
    EXPECT_GE(n, 8u);
    EXPECT_LE(n, 12u);
    EXPECT_EQ(ball->desctructPlayerPositions.size(), n);
    for (engine::Rigidbody* body : Pieces()) EXPECT_NE(body->gameObject()->GetComponent<engine::Collider>(), nullptr);
}

TEST_F(BreakupTest, ALevelStartHidesThePiecesAndHandsThemToPhysicsAtTheEndOfTheFrame)
{
    StartLevel("...");
    for (engine::Rigidbody* body : Pieces()) {
        EXPECT_TRUE(body->isKinematic());
        EXPECT_FALSE(body->gameObject()->activeSelf());
    }
    EXPECT_FALSE(ball->playerDestructedModel->activeSelf());
    // The pieces must still be kinematic before this frame and free after it, so the two loops
    // cannot be merged.
    Frames(1);
    for (engine::Rigidbody* body : Pieces()) EXPECT_FALSE(body->isKinematic());
}

TEST_F(BreakupTest, DeathShowsTheBrokenBallWhereTheBallWasAndBlowsThePiecesApart)
{
    StartLevel("o..");
    // Lets the level start's release to physics happen first, so the press finds pieces that are
    // already free to move.
    Frames(1);
    // Read before the press, as the reference for both the broken model's place and the depth sum
    // below.
    const engine::Vector3 at = scene.ball.ball->transform()->Position();
    ball->MouseDown();
    engine::GameObject* broken = ball->playerDestructedModel.Get();
    EXPECT_TRUE(broken->activeSelf());
    EXPECT_LT(glm::distance(broken->transform()->Position(), at), 1e-5f);

    Steps(10);
    // Summed over all pieces, so a single one may fly the other way as long as the total is
    // negative.
    float depth = 0;
    for (size_t i = 0; i < ball->destructRigidbodies.size(); ++i) {
        engine::Rigidbody* body = ball->destructRigidbodies[i].Get();
        EXPECT_TRUE(body->gameObject()->activeSelf());
        EXPECT_GT(glm::distance(body->transform()->LocalPosition(), ball->desctructPlayerPositions[i]), 0.05f) << i;
        depth += body->transform()->Position().z - at.z;
    }
    // The blast's centre lies on the tower's side (depth 0), so the pieces fly towards the camera.
    EXPECT_LT(depth, 0);
}

TEST_F(BreakupTest, AResetPutsThePiecesBackAtRestHiddenAndFrozenForTheFrame)
{
    Die();
    // Gives the blast time to move the pieces, so that the reset has something to undo.
    Steps(20);
    ball->ResetPlayer();

    for (size_t i = 0; i < ball->destructRigidbodies.size(); ++i) {
        engine::Rigidbody* body = ball->destructRigidbodies[i].Get();
        // Compared exactly: the reset has to restore the stored rest position itself, not come
        // near it.
        EXPECT_EQ(body->transform()->LocalPosition(), ball->desctructPlayerPositions[i]);
        EXPECT_EQ(body->transform()->Rotation(), engine::Quaternion(1, 0, 0, 0));
        EXPECT_TRUE(body->isKinematic());
        EXPECT_EQ(body->velocity(), engine::Vector3(0));
        EXPECT_FALSE(body->gameObject()->activeSelf());
    }
    EXPECT_FALSE(ball->playerDestructedModel->activeSelf());
    EXPECT_TRUE(scene.ball.ball->activeSelf());
    Frames(1);
    for (engine::Rigidbody* body : Pieces()) EXPECT_FALSE(body->isKinematic());
}

TEST_F(BreakupTest, ASecondDeathThrowsThePiecesFromTheirRestPlacesAgain)
{
    Die();
    Steps(20);
    ball->ResetPlayer();
    Frames(1);
    ball->MouseDown();
    EXPECT_EQ(flow.deaths, 2);
    // No step has run since the second press, so an offset left over from the first blast would
    // show here.
    for (size_t i = 0; i < ball->destructRigidbodies.size(); ++i)
        EXPECT_EQ(ball->destructRigidbodies[i]->transform()->LocalPosition(), ball->desctructPlayerPositions[i]);
}

TEST_F(BreakupTest, ASkinChangeReplacesExactlyOneModelAndOneBrokenModel)
{
    engine::GameObject* modelHolder = scene.ball.actorParent;
    engine::GameObject* brokenHolder = scene.ball.destructedParent;
    // Handles rather than raw pointers, because they can still be tested after the objects they
    // refer to are destroyed.
    const engine::Handle<engine::GameObject> oldModel(modelHolder->GetChild(0));
    const engine::Handle<engine::GameObject> oldBroken(brokenHolder->GetChild(0));
    Frames(1);

    Zorbel::ActorData::Actor = 3;
    ball->SetActor();
    EXPECT_EQ(modelHolder->ChildCount(), 1);
    EXPECT_EQ(brokenHolder->ChildCount(), 1);
    // The child counts must be right at once, but the old models are only required to be gone
    // after a frame.
    Frames(1);

    EXPECT_FALSE(oldModel);
    EXPECT_FALSE(oldBroken);
    EXPECT_EQ(modelHolder->GetChild(0)->ChildCount(), 6);  // the beach ball's panels
    EXPECT_EQ(ball->playerDestructedModel.Get(), brokenHolder->GetChild(0));
    EXPECT_EQ(ball->destructRigidbodies.size(), 10u);
}

TEST_F(BreakupTest, TheAttachedModelDrawsAfterTheTowerAtTheBallsSize)
{
    Zorbel::ActorData::Actor = 7;
    ball->SetActor();
    engine::GameObject* model = scene.ball.actorParent->GetChild(0);
    auto* renderer = model->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->sharedMaterial()->renderQueue(), Zorbel::PlayerController::kModelRenderQueue);
    EXPECT_EQ(model->transform()->LocalScale(), engine::Vector3(1));
    EXPECT_EQ(model->transform()->LocalPosition(), engine::Vector3(0));
    // The skin number is not the index into matBalls: skin 7 is expected in the colour of entry 3.
    EXPECT_EQ(renderer->sharedMaterial()->color(), scene.resActor->matBalls[3]->color());
}

}  // namespace
