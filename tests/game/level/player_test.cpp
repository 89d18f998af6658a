/*
 * Drives the archer one frame at a time through queued touches and checks its steering, time
 * scale, animation, walls, finish and camera. PlayerTest builds a small scene by hand; a test may
 * move nodes or add boxes to it, then starts it with BeginAt or BeginScene and advances it with
 * Tick, Press, DragTo and Lift. The last three each queue one event and run one frame, so they
 * count as frames in the expected numbers. Tests that loop over cases call Fresh first, because
 * time, input and the game's static fields outlive a scene.
 */
#include "game/level/player.h"
#include "support/expect_near.h"

#include <cmath>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/core/input.h"
#include "engine/core/method_info.h"
#include "engine/core/time.h"
#include "engine/core/type_registry.h"
#include "engine/fx/animator.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/render/camera.h"
#include "engine/ui/image.h"
#include "game/level/level_fixture.h"
#include "support/allocation_counter.h"
#include "support/trace_fields.h"

namespace quiver::game {
namespace {

using engine::Input;
using engine::Node;
using engine::Time;
using engine::Vec2;
using engine::Vec3;
using quiver::testing::TraceFieldsOf;

// Drags are written as offsets from this point, so a case's offset is the drag length that the
// archer sees.
constexpr Vec2 kTouch{500.0f, 500.0f};
// Four different values, so a test can tell a changed alpha from colour channels that must be
// kept.
const engine::Color kSceneOverlay{0.1f, 0.2f, 0.3f, 0.4f};

class PlayerTest : public testing::LevelFixture {
  protected:
    PlayerTest() { Build(); }

    /// A new archer scene, with time, input and every shared field back at program start.
    void Fresh() {
        // The reset comes before Build because Build writes the shared paused flag; in the other
        // order the reset would have the last word on it.
        ResetShared();
        Time::Reset();
        Input::Reset();
        Build();
    }
    void Build() {
        engine::Scene& scene = NewScene("GamePlay");
        auto* manager = scene.CreateNode("GameManager")->AddComponent<GameManager>();
        completePanel = scene.CreateNode("Complete");
        manager->complete = completePanel;
        start = scene.CreateNode("START");
        cameraNode = scene.CreateNode("Camera");
        cameraNode->AddComponent<engine::Camera>();
        overlay = scene.CreateNode("SlowBg")->AddComponent<engine::Image>();
        overlay->color = kSceneOverlay;
        archer = scene.CreateNode("Player");
        // Away from START, so the archer can stand on START only if the player's start code moved
        // it there.
        archer->SetPosition({40.0f, 40.0f, 0.0f});
        player = archer->AddComponent<Player>();
        model = scene.CreateNode("Model", archer)->AddComponent<engine::Animator>();
        effect = scene.CreateNode("Effect", archer);
        player->cam = cameraNode->GetComponent<engine::Camera>();
        player->slowbg = overlay;
        player->playeranim = model;
        player->ceff = effect;
        // Camera offset from the archer: with the archer at (5, -3, 0) the camera belongs at (5,
        // 7, -30).
        player->diff = {0.0f, 10.0f, -30.0f};
        // Far up the y axis, so the archer keeps facing almost exactly +y while it moves a few
        // units.
        player->aimtarget = {0.0f, 1000.0f, 0.0f};
        // The game starts paused, and a paused archer ignores touches; clearing the flag lets
        // tests press at once.
        GameManager::paused = false;
    }

    /// A wall or marker of `size` centred on `center`.
    Node* Box(const char* name, Vec2 center, Vec2 size) {
        // Boxes go into the scene that has not begun yet, so tests call this before BeginAt and,
        // when looping, after Fresh.
        Node* node = pending->CreateNode(name);
        node->SetPosition({center, 0.0f});
        node->AddComponent<engine::BoxCollider2D>()->size = size;
        return node;
    }
    // START has to be in place before the scene begins, since the archer is moved onto it at that
    // point.
    void BeginAt(Vec3 at) {
        start->SetPosition(at);
        BeginScene();
    }
    Vec3 Position() const { return archer->Position(); }
    void Press(Vec2 at = kTouch) {
        Input::QueueDown(at);
        Tick();
    }
    void DragTo(Vec2 at) {
        Input::QueueMove(at);
        Tick();
    }
    void Lift() {
        // Lifting where the pointer already is keeps the lift from adding a drag of its own.
        Input::QueueUp(Input::PointerPosition());
        Tick();
    }

    Node* completePanel = nullptr;
    Node* start = nullptr;
    Node* cameraNode = nullptr;
    Node* archer = nullptr;
    Node* effect = nullptr;
    engine::Image* overlay = nullptr;
    engine::Animator* model = nullptr;
    Player* player = nullptr;
};

void ExpectNear(const Vec3& actual, const Vec3& expected, const char* what) {
    SCOPED_TRACE(what);
    testing::ExpectNear(actual, expected);
}

// -- Start ---------------------------------------------------------------------------------------

TEST_F(PlayerTest, StartPutsTheArcherOnStartAndTheCameraAtItsOffset) {
    BeginAt({5.0f, -3.0f, 7.0f});
    Tick();
    // The z of START is dropped: 7 becomes 0.
    ExpectNear(Position(), {5.0f, -3.0f, 0.0f}, "archer");
    // The first frame's camera follow has nothing to close.
    ExpectNear(cameraNode->Position(), {5.0f, 7.0f, -30.0f}, "camera");
    // Archer minus camera, (5, -3, 0) - (5, 7, -30), which is the offset with its sign turned.
    ExpectNear(player->cameradiff, {0.0f, -10.0f, 30.0f}, "cameradiff");
    EXPECT_EQ(player->col, kSceneOverlay);
    // Before the first touch the scene's overlay and time scale stay.
    EXPECT_EQ(overlay->color, kSceneOverlay);
    EXPECT_EQ(Time::Scale(), 1.0f);
}

TEST_F(PlayerTest, WithoutAStartNodeTheArcherStaysWhereTheSceneHasIt) {
    // The start point is looked up by name, so renaming the node is enough to hide it.
    start->SetName("Elsewhere");
    archer->SetPosition({3.0f, 4.0f, 0.5f});
    BeginScene();
    Tick();
    ExpectNear(Position(), {3.0f, 4.0f, 0.5f}, "archer");
    EXPECT_TRUE(log.Contains(
        "Player: the scene has no active node named START; the archer stays where the scene "
        "put it"));
}

TEST_F(PlayerTest, ResetBringsTheArcherBackAliveWithItsAnimationRestarted) {
    BeginAt({2.0f, 2.0f, 0.0f});
    Press();
    DragTo(kTouch + Vec2(0.0f, 200.0f));
    Tick(4);
    // Setting the field to 1 stands for a kill; the next tick turns it into animation state 3.
    player->isdead = 1;
    Tick();
    ASSERT_EQ(model->GetInteger("WState"), 3);
    player->Reset();
    ExpectNear(Position(), {2.0f, 2.0f, 0.0f}, "archer");
    EXPECT_EQ(player->isdead, 0);
    EXPECT_FALSE(player->finish);
    EXPECT_EQ(model->GetInteger("WState"), 0);
    EXPECT_TRUE(player->onhold);  // a reset does not touch the hold
}

// -- Steering ------------------------------------------------------------------------------------

TEST_F(PlayerTest, DragDeadZoneAndStepSizes) {
    struct Case {
        Vec2 drag;
        Vec3 vel;
    };
    // A drag becomes a step of length / 75 in the drag's direction, so 45 gives 0.6. From 56.25 on
    // the cap of 0.75 holds: (120, -160) has length 200 and direction (0.6, -0.8), which gives
    // (0.45, -0.6).
    const Case cases[] = {
        {{0.0f, 10.0f}, {0.0f, 0.0f, 0.0f}},  // inside the dead zone
        {{0.0f, 18.0f}, {0.0f, 0.0f, 0.0f}},
        {{0.0f, 30.0f}, {0.0f, 0.4f, 0.0f}},  // length / 75
        {{-45.0f, 0.0f}, {-0.6f, 0.0f, 0.0f}},
        {{0.0f, 200.0f}, {0.0f, 0.75f, 0.0f}},  // capped at maxspeed
        {{120.0f, -160.0f}, {0.45f, -0.6f, 0.0f}},
    };
    for (const Case& c : cases) {
        Fresh();
        BeginAt({0.0f, 0.0f, 0.0f});
        Tick();
        Press();
        DragTo(kTouch + c.drag);
        ExpectNear(player->vel, c.vel, "vel");
        // The drag's own frame, these 58 and the measured one make 60 steps, hence the target
        // point at 60 times the step. The gap settles at three steps: each frame adds one and
        // closes a quarter of the four, which moves the archer by exactly one step.
        Tick(58);
        const Vec3 before = Position();
        Tick();
        // The archer closes a quarter of the gap each frame and so settles at one step a frame.
        ExpectNear(Position() - before, c.vel, "step");
        ExpectNear(player->fpos, c.vel * 60.0f, "fpos");
    }
}

TEST_F(PlayerTest, TheArcherEasesAQuarterOfTheWayToTheTargetPoint) {
    BeginAt({0.0f, 0.0f, 0.0f});
    Press();
    DragTo(kTouch + Vec2(0.0f, 30.0f));
    // The target point moves the full step of 30 / 75 = 0.4 and the archer covers a quarter of it,
    // 0.1. On the next frame the gap is 0.7, so the archer reaches 0.275.
    EXPECT_NEAR(player->fpos.y, 0.4f, 1e-5f);
    EXPECT_NEAR(Position().y, 0.1f, 1e-5f);
    Tick();
    EXPECT_NEAR(player->fpos.y, 0.8f, 1e-5f);
    EXPECT_NEAR(Position().y, 0.1f + (0.8f - 0.1f) * 0.25f, 1e-5f);
}

TEST_F(PlayerTest, TouchDownRunsAtNormalSpeedAndLiftingSlowsEverythingInTheSameTick) {
    BeginAt({0.0f, 0.0f, 0.0f});
    Press();
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_EQ(overlay->color.a, 0.0f);
    EXPECT_EQ(overlay->color.r, kSceneOverlay.r);
    EXPECT_EQ(EnemyController::espeed, 0.1f);
    EXPECT_EQ(EnemyController::bulletspeed, 1.25f);
    DragTo(kTouch + Vec2(0.0f, 200.0f));
    Tick(3);
    Lift();
    EXPECT_FLOAT_EQ(Time::Scale(), 0.1f);
    EXPECT_FLOAT_EQ(overlay->color.a, 0.75f);
    EXPECT_EQ(overlay->color.g, kSceneOverlay.g);
    // The two speeds do not shrink by the same factor: the first goes from 0.1 to a tenth of it,
    // the second from 1.25 to 0.1.
    EXPECT_FLOAT_EQ(EnemyController::espeed, 0.01f);
    EXPECT_FLOAT_EQ(EnemyController::bulletspeed, 0.1f);
    EXPECT_FALSE(player->onhold);
    EXPECT_EQ(player->vel, Vec3(0.0f));
    // The archer stops dead on lifting; the remaining gap to the target point is not closed
    // afterwards.
    const Vec3 stopped = Position();
    Tick(10);
    EXPECT_EQ(Position(), stopped);
}

TEST_F(PlayerTest, DownAndUpInOneTickEndInSlowMotion) {
    BeginAt({0.0f, 0.0f, 0.0f});
    // Both events wait for the same tick and are handled in order, so the lift has the last word.
    Input::QueueDown(kTouch);
    Input::QueueUp(kTouch);
    Tick();
    EXPECT_FALSE(player->onhold);
    EXPECT_FLOAT_EQ(Time::Scale(), 0.1f);
}

TEST_F(PlayerTest, EachTouchDownRestartsTheTargetPointAtTheArcher) {
    BeginAt({0.0f, 0.0f, 0.0f});
    Press();
    DragTo(kTouch + Vec2(0.0f, 200.0f));
    Tick(2);
    Lift();
    const Vec3 stopped = Position();
    // Dragging left the target point ahead of the archer. The new touch drops that lead; without
    // this the archer would glide on before the finger moves.
    Press({100.0f, 100.0f});
    EXPECT_EQ(player->fpos, stopped);
    EXPECT_EQ(Position(), stopped);
}

TEST_F(PlayerTest, PausedOrFinishedArcherDoesNothing) {
    BeginAt({0.0f, 0.0f, 0.0f});
    GameManager::paused = true;
    Press();
    EXPECT_FALSE(player->onhold);
    // Still 0 after a tick, so the paused frame was not counted either.
    EXPECT_EQ(player->freqval, 0);
    GameManager::paused = false;
    player->finish = true;
    Press();
    EXPECT_FALSE(player->onhold);
}

TEST_F(PlayerTest, KilledWhileHeldRestoresTimeAndIgnoresTouchesFromThenOn) {
    BeginAt({0.0f, 0.0f, 0.0f});
    Press();
    DragTo(kTouch + Vec2(0.0f, 200.0f));
    // A held archer already runs at scale 1, so the scale is lowered by hand to make its return to
    // 1 visible.
    Time::SetScale(0.1f);
    player->isdead = 1;
    Tick();
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_EQ(model->GetInteger("WState"), 3);
    // The step from 1 to 2 marks the death as handled.
    EXPECT_EQ(player->isdead, 2);
    const Vec3 at = Position();
    Lift();
    Press();
    // The lift was ignored as well, so the hold from before the death is still set.
    EXPECT_TRUE(player->onhold);
    EXPECT_EQ(Time::Scale(), 1.0f);
    EXPECT_EQ(Position(), at);
}

TEST_F(PlayerTest, WalkStateFollowsTheDisplacementAgainstTheFacing) {
    struct Case {
        Vec2 drag;
        int state;
        float wspeedSign;
    };
    // The archer faces +y, toward its aim target.
    const Case cases[] = {
        {{0.0f, 200.0f}, 1, 1.0f},      // forward
        {{0.0f, -200.0f}, 1, -1.0f},    // straight away from the aim point
        {{200.0f, 20.0f}, 2, 1.0f},     // sideways, a little forward
        {{-200.0f, -20.0f}, 2, -1.0f},  // sideways, a little backward
    };
    for (const Case& c : cases) {
        Fresh();
        BeginAt({0.0f, 0.0f, 0.0f});
        Tick();
        Press();
        DragTo(kTouch + c.drag);
        Tick(4);
        EXPECT_EQ(model->GetInteger("WState"), c.state) << c.drag.x << "," << c.drag.y;
        const float wspeed = model->GetFloat("wspeed");
        // copysign reduces the speed to 1 or -1, so the sign is compared apart from the size,
        // which is bounded below.
        EXPECT_EQ(std::copysign(1.0f, wspeed), c.wspeedSign) << c.drag.x << "," << c.drag.y;
        EXPECT_GT(std::fabs(wspeed), 0.115f);
        EXPECT_LE(std::fabs(wspeed), 1.15f);
    }
}

TEST_F(PlayerTest, StandingStillOnAnEvenFrameStandsAndKeepsTheWalkSpeed) {
    BeginAt({0.0f, 0.0f, 0.0f});
    Press();
    DragTo(kTouch + Vec2(0.0f, 200.0f));
    Tick(3);
    Lift();
    const float wspeed = model->GetFloat("wspeed");
    // Two ticks take in one even frame whatever the count was at the lift.
    Tick(2);
    EXPECT_EQ(model->GetInteger("WState"), 0);
    EXPECT_EQ(model->GetFloat("wspeed"), wspeed);
}

TEST_F(PlayerTest, MovementEffectGrowsInSevenFramesThenSpinsAndShrinksAfterLifting) {
    BeginAt({0.0f, 0.0f, 0.0f});
    Press();
    // The press frame is already the first growth step, 0.15 of the full size 12.
    EXPECT_NEAR(effect->LocalScale().x, 12.0f * 0.15f, 1e-4f);
    // Six frames so far make 6 * 0.15 = 0.9 of the size. The seventh would make 1.05, is capped at
    // full size and also brings the first 5 degrees of spin.
    Tick(5);
    EXPECT_LT(effect->LocalScale().x, 12.0f);
    EXPECT_EQ(effect->LocalEuler().z, 0.0f);
    Tick();
    EXPECT_EQ(effect->LocalScale(), Vec3(12.0f));
    EXPECT_NEAR(effect->LocalEuler().z, 5.0f, 1e-3f);
    Tick();
    EXPECT_NEAR(effect->LocalEuler().z, 10.0f, 1e-3f);
    Lift();
    EXPECT_NEAR(effect->LocalScale().x, 12.0f * 0.85f, 1e-4f);
}

// -- Aim and facing ------------------------------------------------------------------------------

TEST_F(PlayerTest, AimPointMovesATenthOfTheWayAndDropsTheStep) {
    BeginAt({0.0f, 0.0f, 0.0f});
    player->aimtarget = {0.0f, 10.0f, 0.0f};
    player->vel = {0.3f, 0.0f, 0.0f};
    player->AimPoint({10.0f, 10.0f, 0.0f});
    // A tenth of the way from x 0 to x 10 is 1; y is already equal.
    ExpectNear(player->aimtarget, {1.0f, 10.0f, 0.0f}, "aimtarget");
    EXPECT_EQ(player->vel, Vec3(0.0f));
}

TEST_F(PlayerTest, TheModelFacesTheAimTargetEveryFrame) {
    BeginAt({0.0f, 0.0f, 0.0f});
    player->aimtarget = {10.0f, 10.0f, 0.0f};
    Tick();
    ExpectNear(archer->Forward(), glm::normalize(Vec3(1.0f, 1.0f, 0.0f)), "forward");
    player->fpos = {1.0f, 2.0f, 0.0f};
    // Called by its registered name, as a scene binding would.
    const engine::MethodInfo* aimVelocity = player->type()->FindMethod("AimVelocity");
    // Stops the test here if the name is not registered, as the next line uses the pointer.
    ASSERT_NE(aimVelocity, nullptr);
    aimVelocity->invoke(*player, {});
    // The aim lands two units ahead of the target point along the facing: with a facing of about
    // (0.707, 0.707) that is (2.414, 3.414).
    ExpectNear(player->aimtarget, Vec3(1.0f, 2.0f, 0.0f) + archer->Forward() * 2.0f, "aim");
}

// -- Walls, finish and camera --------------------------------------------------------------------

TEST_F(PlayerTest, WallRulesAndTheNarrowGap) {
    struct Wall {
        Vec2 center;
        Vec2 size;
    };
    struct Case {
        const char* name;
        std::vector<Wall> walls;
        Vec3 archer;
        Vec3 expected;
        Vec3 fpos;
    };
    // The archer is kept 2 units off a wall's face. A box centred at 9 and 2 wide has its right
    // face at 10, so an archer at 11.5 is pushed to 12, while one at 13 is left alone. When
    // pushed, the target point becomes the position before the push; otherwise it keeps its 0. In
    // a gap of 3 both walls want their distance: the right wall wins on x (3 - 2 = 1) and the
    // floor on y (0 + 2 = 2).
    const Case cases[] = {
        {"left wall at 10, archer at 11.5",
         {{{9, 0}, {2, 40}}},
         {11.5f, 0, 0},
         {12, 0, 0},
         {11.5f, 0, 0}},
        {"left wall at 10, archer at 13", {{{9, 0}, {2, 40}}}, {13, 0, 0}, {13, 0, 0}, {0, 0, 0}},
        {"right wall at 10", {{{11, 0}, {2, 40}}}, {8.5f, 0, 0}, {8, 0, 0}, {8.5f, 0, 0}},
        {"ceiling at 5", {{{0, 6}, {40, 2}}}, {0, 4, 0}, {0, 3, 0}, {0, 4, 0}},
        {"floor at -5", {{{0, -6}, {40, 2}}}, {0, -4, 0}, {0, -3, 0}, {0, -4, 0}},
        {"no wall", {}, {1, 2, 0}, {1, 2, 0}, {0, 0, 0}},
        {"gap from 0 to 3 on x",
         {{{-1, 0}, {2, 40}}, {{4, 0}, {2, 40}}},
         {1.5f, 0, 0},
         {1, 0, 0},
         {1.5f, 0, 0}},
        {"gap from 0 to 3 on y",
         {{{0, -1}, {40, 2}}, {{0, 4}, {40, 2}}},
         {0, 1.5f, 0},
         {0, 2, 0},
         {0, 1.5f, 0}},
    };
    for (const Case& c : cases) {
        Fresh();
        for (const Wall& wall : c.walls) {
            Box("Wall", wall.center, wall.size);
        }
        BeginAt(c.archer);
        // No touch is needed: the wall rules also act on an archer that is not held.
        Tick();
        ExpectNear(Position(), c.expected, c.name);
        ExpectNear(player->fpos, c.fpos, c.name);
    }
}

TEST_F(PlayerTest, WallCoordinatesAreMinusOneWithoutAHit) {
    Box("Wall", {9.0f, 0.0f}, {2.0f, 40.0f});
    BeginAt({13.0f, 0.0f, 0.0f});
    Tick();
    EXPECT_NEAR(player->leftbound, 10.0f, 1e-4f);
    // -1 stands for no hit in that direction; the left value is the wall's face, 9 + 1.
    EXPECT_EQ(player->rightbound, -1.0f);
    EXPECT_EQ(player->topbound, -1.0f);
    EXPECT_EQ(player->bottbound, -1.0f);
}

TEST_F(PlayerTest, DraggingIntoAWallBuildsNoLeadBeyondIt) {
    Box("Wall", {0.0f, 6.0f}, {40.0f, 2.0f});
    BeginAt({0.0f, 0.0f, 0.0f});
    Press();
    DragTo(kTouch + Vec2(0.0f, 200.0f));
    Tick(60);
    EXPECT_NEAR(Position().y, 3.0f, 1e-5f);
    // Standing at 3, two under the ceiling's face at 5, the target point may lead by one step of
    // 0.75. If it kept adding steps, 60 frames would put it at 45 and the archer would be slow to
    // come away from the wall.
    EXPECT_LE(player->fpos.y, 3.0f + 0.75f);
}

TEST_F(PlayerTest, FinishAtSquaredDistance121ButNotAt156) {
    struct Case {
        float height;
        bool finished;
    };
    // The distance is taken to the marker's centre: 11 squared is 121, and 12.5 squared is 156.25.
    // The limit lies somewhere between.
    for (const Case c : {Case{11.0f, true}, Case{12.5f, false}}) {
        Fresh();
        Box("FINISH", {0.0f, c.height}, {2.0f, 1.0f});
        BeginAt({0.0f, 0.0f, 0.0f});
        Tick();
        EXPECT_EQ(player->finish, c.finished) << c.height;
        EXPECT_EQ(Position(), Vec3(0.0f)) << c.height;
        // Five more ticks are too few for the 0.1 s delay; the sixth shows the panel, or leaves it
        // hidden in the unfinished case.
        Tick(5);
        EXPECT_FALSE(completePanel->ActiveSelf());
        Tick();
        EXPECT_EQ(completePanel->ActiveSelf(), c.finished) << c.height;
    }
}

TEST_F(PlayerTest, FinishStandsTheArcherAndEndsItsWork) {
    // In reach from the start, as in the case of height 11 above, so the lift comes to an archer
    // that has finished and does not slow time to 0.1.
    Box("FINISH", {0.0f, 11.0f}, {2.0f, 1.0f});
    BeginAt({0.0f, 0.0f, 0.0f});
    Press();
    DragTo(kTouch + Vec2(0.0f, 200.0f));
    EXPECT_TRUE(player->finish);
    EXPECT_EQ(model->GetInteger("WState"), 0);
    const Vec3 at = Position();
    Lift();
    EXPECT_EQ(Time::Scale(), 1.0f);  // the finishing frame's time scale stays
    Tick(10);
    EXPECT_EQ(Position(), at);
}

TEST_F(PlayerTest, FinishMarkerOffTheAxesIsNeverReached) {
    // The squared distance is just 18, well in reach, but the box covers 2.5 to 3.5 on both axes,
    // and the search runs straight along x and y from the archer.
    Box("FINISH", {3.0f, 3.0f}, {1.0f, 1.0f});
    BeginAt({0.0f, 0.0f, 0.0f});
    Tick(3);
    EXPECT_FALSE(player->finish);
}

TEST_F(PlayerTest, AWallInFrontOfTheFinishHidesIt) {
    // The marker's squared distance of 64 is in reach; it is the wall, met first on the way up,
    // that keeps it from counting.
    Box("Wall", {0.0f, 4.0f}, {40.0f, 1.0f});
    Box("FINISH", {0.0f, 8.0f}, {2.0f, 1.0f});
    BeginAt({0.0f, 0.0f, 0.0f});
    Tick();
    EXPECT_FALSE(player->finish);
}

TEST_F(PlayerTest, CameraClosesFifteenPercentOfTheGapEachFrame) {
    BeginAt({0.0f, 0.0f, 0.0f});
    Tick();
    const Vec3 target = Position() - player->cameradiff;
    // Puts the camera 10 units from where it belongs. Keeping 85 percent of the gap each frame
    // leaves 8.5 and then 7.225.
    cameraNode->SetPosition(target - Vec3(0.0f, 0.0f, 10.0f));
    Tick();
    EXPECT_NEAR(glm::length(target - cameraNode->Position()), 8.5f, 1e-4f);
    Tick();
    EXPECT_NEAR(glm::length(target - cameraNode->Position()), 7.225f, 1e-4f);
}

TEST_F(PlayerTest, HeldDragTickAllocatesNothing) {
    Box("Wall", {30.0f, 0.0f}, {2.0f, 400.0f});
    BeginAt({0.0f, 0.0f, 0.0f});
    Press();
    DragTo(kTouch + Vec2(200.0f, 50.0f));
    // These frames let one-time allocations happen before counting starts. In 25 steps of at most
    // 0.75 the archer travels under 19 units, so it stays clear of the wall's face at x 29.
    Tick(4);
    testing::AllocationCounter allocations;
    Tick(20);
    EXPECT_EQ(allocations.count(), 0u);
}

TEST_F(PlayerTest, TraceReportsTheArcherAndTheCamera) {
    BeginAt({1.0f, 2.0f, 0.0f});
    Tick();
    const nlohmann::json tick = TraceFieldsOf(*player);
    EXPECT_EQ(tick["player"]["pos"], nlohmann::json::array({1.0f, 2.0f, 0.0f}));
    EXPECT_EQ(tick["player"]["onhold"], false);
    EXPECT_EQ(tick["player"]["isdead"], 0);
    EXPECT_EQ(tick["player"]["finish"], false);
    EXPECT_EQ(tick["player"]["wstate"], 0);
    // The archer's (1, 2, 0) plus the camera offset (0, 10, -30).
    EXPECT_EQ(tick["camera"], nlohmann::json::array({1.0f, 12.0f, -30.0f}));
}

}  // namespace
}  // namespace quiver::game
