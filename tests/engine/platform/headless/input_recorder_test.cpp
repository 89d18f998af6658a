/*
 * Checks that what an InputRecorder writes while it listens to Input is what InputScript reads
 * back. The recorder is attached as Input's listener, fed, detached and finished, and only then is
 * its file loaded. Input is reached through static calls, so process state is reset before and
 * after each test.
 */
#include "engine/platform/headless/input_recorder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/input.h"
#include "engine/platform/headless/input_script.h"
#include "engine/process_state.h"
#include "support/allocation_counter.h"

namespace quiver::engine {
namespace {

class InputRecorderTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetProcessState(); }
    void TearDown() override { ResetProcessState(); }

    const std::filesystem::path file_ =
        std::filesystem::path(::testing::TempDir()) / "input_recorder_test.replay";
};

// What is fed to Input comes back from the file as the same events, floats to the last bit,
// and feeding it allocates nothing however many blocks go to the disk.
TEST_F(InputRecorderTest, FedEventsReadBackExactlyAndCostNoAllocation) {
    constexpr int kEvents = 20000;  // several blocks of lines
    {
        InputRecorder recorder(file_, "# header\n");
        Input::SetListener(&recorder);
        // This press is event 0 of the file, which is why move i is looked up at index i + 1
        // below.
        Input::QueueDown({0.1f, 0.2f});
        recorder.Flush();  // the C library's buffer is made on the first write
        {
            const testing::AllocationCounter allocations;
            for (int i = 0; i < kEvents; ++i) {
                // Thirds and tiny multiples rarely have a short decimal form, so a writer that
                // rounded to a few digits would fail the exact comparison.
                Input::QueueMove({static_cast<float>(i) / 3.0f, 1e-7f * static_cast<float>(i)});
            }
            Input::SetScreenSize(540, 960);
            recorder.BackPressed();
            Input::QueueUp({-5.5f, 1919.0f});
            EXPECT_EQ(allocations.count(), 0u);
        }
        // Detached while the recorder is still alive, as it goes out of scope at the end of this
        // block.
        Input::SetListener(nullptr);
        ASSERT_TRUE(recorder.Finish("# end\n"));
    }
    const InputScript script = InputScript::Load(file_);
    // The four besides the moves are the down, the screen size, the back press and the up: 20004
    // in all.
    ASSERT_EQ(script.events().size(), static_cast<std::size_t>(kEvents) + 4);
    EXPECT_EQ(script.events().front().position, Vec2(0.1f, 0.2f));
    for (int i = 0; i < kEvents; ++i) {
        const InputScript::Event& move = script.events()[static_cast<std::size_t>(i) + 1];
        ASSERT_EQ(move.action, InputScript::Action::kMove);
        ASSERT_EQ(move.position, Vec2(static_cast<float>(i) / 3.0f, 1e-7f * static_cast<float>(i)));
        // No tick runs while recording, so the events all belong to the first frame.
        ASSERT_EQ(move.frame, 1);
    }
    const auto& events = script.events();
    EXPECT_EQ(events[kEvents + 1].action, InputScript::Action::kScreen);
    EXPECT_EQ(events[kEvents + 1].position, Vec2(540, 960));
    EXPECT_EQ(events[kEvents + 2].action, InputScript::Action::kBack);
    EXPECT_EQ(events.back().position, Vec2(-5.5f, 1919.0f));
    Input::SetScreenSize(Input::kDefaultScreenWidth, Input::kDefaultScreenHeight);
}

TEST_F(InputRecorderTest, AFileThatCannotBeMadeIsAnError) {
    EXPECT_THROW(InputRecorder("/proc/1/nonexist/x.replay", ""), std::runtime_error);
}

}  // namespace
}  // namespace quiver::engine
