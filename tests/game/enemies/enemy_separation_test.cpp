#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/math/vectors.h"
#include "game/enemies/enemy_scene.h"

namespace quiver::game {
namespace {

using engine::Vec3;

/// What happens to a crowd from outside between its ticks.
enum class Between {
    Nothing,
    Carried,    // every fourth enemy set down next to another, far across the crowd
    Reset,      // after the second tick a reset puts all back and alive, and they wake again
    Destroyed,  // every fifth enemy's node is destroyed in the third tick, gone from the fourth
};

/// A crowd laid out for one case: where it stands, which of its enemies are dead and what
/// is done to it between ticks.
struct Crowd {
    std::string name;
    Vec3 centre;
    std::vector<Vec3> offsets;
    int deadEvery = 0;  // every n-th enemy dead; 0 for none
    Between between = Between::Nothing;
};

std::vector<Vec3> Lattice(int side, float spacing, float jitter = 0.0f) {
    std::vector<Vec3> offsets;
    for (int row = 0; row < side; ++row) {
        for (int column = 0; column < side; ++column) {
            const float wobble = jitter * static_cast<float>((row * 7 + column * 3) % 5 - 2);
            offsets.emplace_back(spacing * static_cast<float>(column) + wobble,
                                 spacing * static_cast<float>(row) - wobble, 0.0f);
        }
    }
    return offsets;
}

std::vector<Vec3> Pile(int count) {
    std::vector<Vec3> offsets;
    for (int i = 0; i < count; ++i) {
        offsets.emplace_back(0.01f * static_cast<float>(i), 0.003f * static_cast<float>(i % 4),
                             0.0f);
    }
    return offsets;
}

/// Each enemy in roster order pushed out of every living neighbour in roster order, as the
/// enemies step: the plain all-pairs form that any faster search must match bit for bit.
void SeparateAllPairs(std::vector<Vec3>& at, const std::vector<bool>& dead) {
    for (std::size_t i = 0; i < at.size(); ++i) {
        if (dead[i]) {
            continue;
        }
        Vec3 p = at[i];
        for (std::size_t j = 0; j < at.size(); ++j) {
            const Vec3 apart = p - at[j];
            if (j != i && !dead[j] && glm::dot(apart, apart) <= 25.0f) {
                p = at[j] + engine::UnitVector(apart) * 5.0f;
            }
        }
        at[i] = p;
    }
}

class EnemySeparationTest : public testing::EnemySceneTest,
                            public ::testing::WithParamInterface<Crowd> {
  protected:
    /// Does to the crowd what its case does after `tick`, and to the expected places and dead
    /// flags what that does to them.
    void Disturb(const Crowd& crowd, int tick, std::vector<Vec3>& expected,
                 std::vector<bool>& dead) {
        const std::size_t count = expected.size();
        if (crowd.between == Between::Carried) {
            for (std::size_t i = tick % 4; i < count; i += 4) {
                const Vec3 near = expected[(i * 5 + 3) % count] + Vec3(0.7f, -0.4f, 0.0f);
                controller->enemies[i]->SetPosition(near);
                expected[i] = controller->enemies[i]->Position();
            }
        } else if (crowd.between == Between::Reset && tick == 1) {
            controller->Reset();
            Wake();
            for (std::size_t i = 0; i < count; ++i) {
                expected[i] = controller->enemies[i]->Position();
                dead[i] = false;
            }
        } else if (crowd.between == Between::Destroyed && tick == 1) {
            for (std::size_t i = 0; i < count; i += 5) {
                scene->Destroy(controller->enemies[i].Get());
            }
        } else if (crowd.between == Between::Destroyed && tick == 2) {
            for (std::size_t i = 0; i < count; i += 5) {
                dead[i] = true;
            }
        }
    }
};

TEST_P(EnemySeparationTest, EnemiesEndWhereTestingEveryPairPutsThem) {
    const Crowd& crowd = GetParam();
    EnemyController::espeed = 0.0f;  // no seek: separation is all that moves them
    archer->SetPosition(crowd.centre - Vec3(0, 60, 0));
    for (const Vec3& offset : crowd.offsets) {
        AddSlot(crowd.centre + offset, 1);
    }
    Begin();
    std::vector<Vec3> expected;
    std::vector<bool> dead;
    for (std::size_t i = 0; i < controller->enemy.size(); ++i) {
        const bool killed =
            crowd.deadEvery > 0 && i % static_cast<std::size_t>(crowd.deadEvery) == 0;
        if (killed) {
            controller->enemy[i].Disable();
        }
        dead.push_back(killed);
        expected.push_back(controller->enemies[i]->Position());
    }
    Wake();
    for (int tick = 0; tick < 4; ++tick) {
        Tick();
        SeparateAllPairs(expected, dead);
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (controller->enemies[i]) {
                ASSERT_EQ(controller->enemies[i]->Position(), expected[i])
                    << crowd.name << ": enemy " << i << " after tick " << tick + 1;
            }
        }
        Disturb(crowd, tick, expected, dead);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Crowds, EnemySeparationTest,
    ::testing::Values(
        Crowd{"lattice", Vec3(0, 40, 0), Lattice(12, 3.5f)},
        Crowd{"pile", Vec3(0, 40, 0), Pile(40)},
        Crowd{"cell edges", Vec3(-16, 32, 0), Lattice(10, 4.0f, 0.001f)},
        Crowd{"far out", Vec3(3e5f, 3e5f, 0), Lattice(8, 3.0f)},
        Crowd{"with dead", Vec3(0, 40, 0), Lattice(10, 3.0f), 3},
        Crowd{"mostly apart", Vec3(0, 40, 0), Lattice(10, 6.0f, 0.4f)},
        Crowd{"carried across", Vec3(0, 40, 0), Lattice(10, 4.5f, 0.3f), 0, Between::Carried},
        Crowd{"dead revived", Vec3(0, 40, 0), Lattice(10, 3.0f), 3, Between::Reset},
        Crowd{"some destroyed", Vec3(0, 40, 0), Lattice(10, 3.0f), 0, Between::Destroyed}),
    [](const ::testing::TestParamInfo<Crowd>& info) {
        std::string name = info.param.name;
        std::replace(name.begin(), name.end(), ' ', '_');
        return name;
    });

}  // namespace
}  // namespace quiver::game
