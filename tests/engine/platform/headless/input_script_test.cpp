/*
 * Covers the path of an input script from text to Input: Parse or Load turns lines into events
 * sorted by frame, QueueFrame hands over the events of one frame, and Input::Sample then makes
 * them visible as pointer state. Bad text and unusable files must end in an InputScriptError whose
 * message says what is wrong. The queueing tests call QueueFrame with rising frame numbers, as a
 * game loop would before each tick.
 */
#include "engine/platform/headless/input_script.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/core/input.h"

namespace quiver::engine {
namespace {

using Action = InputScript::Action;

TEST(InputScriptTest, ReadsEventsSkippingCommentsAndBlankLines) {
    // The text mixes CRLF and LF endings, leading blanks, a tab between fields and a comment after
    // an event, and its last line has no newline.
    const InputScript script = InputScript::Parse(
        "# a drag\r\n"
        "\n"
        "3 down 100 200\r\n"
        "   4\tmove 150.5 -20   # off the bottom edge\n"
        "\t\n"
        "2 up 1 2\n"
        "3 up 7 8",
        "drag.txt");
    const auto& events = script.events();
    ASSERT_EQ(events.size(), 4u);
    // In frame order; events of one frame keep their order in the file.
    EXPECT_EQ(events[0].frame, 2);
    EXPECT_EQ(events[1].frame, 3);
    EXPECT_EQ(events[1].action, Action::kDown);
    EXPECT_EQ(events[1].position, Vec2(100, 200));
    EXPECT_EQ(events[2].action, Action::kUp);
    EXPECT_EQ(events[3].action, Action::kMove);
    EXPECT_EQ(events[3].position, Vec2(150.5f, -20.0f));
}

TEST(InputScriptTest, MalformedLineNamesScriptAndLine) {
    const struct {
        const char* text;
        const char* message;
    } cases[] = {
        {"1 down 1 1\n0 down 1 1",
         "s.txt:2: expected \"FRAME down|move|up X Y\" with FRAME from 1 and X, Y from -100000 "
         "to 100000, or \"FRAME back\", or \"FRAME screen W H\" with W, H from 1 to 16384, got \"0 "
         "down 1 1\""},
        {"# c\n\nx down 1 1", "s.txt:3: "},
        {"1 press 1 1", "s.txt:1: "},
        {"1 down 1", "s.txt:1: "},
        {"1 down 1 2 3", "s.txt:1: "},
        {"1 down 1 y", "s.txt:1: "},
        {"1 down nan 1", "s.txt:1: "},
        {"1.5 down 1 1", "s.txt:1: "},
        {"1 DOWN 1 1  ",
         "s.txt:1: expected \"FRAME down|move|up X Y\" with FRAME from 1 and X, Y from -100000 "
         "to 100000, or \"FRAME back\", or \"FRAME screen W H\" with W, H from 1 to 16384, got \"1 "
         "DOWN 1 1\""},
        // Far off any screen, and beyond what squaring in a float survives.
        {"1 down 1e38 5", "s.txt:1: "},
        {"1 move 5 -100001", "s.txt:1: "},
        {"99999999999999999999 down 1 1", "s.txt:1: "},
        {"1 back 5 5", "s.txt:1: "},
        {"1 back5", "s.txt:1: "},
        {"1 screen 0 960", "s.txt:1: "},
        {"1 screen 540.5 960", "s.txt:1: "},
        {"1 screen 540 16385", "s.txt:1: "},
        {"1 screen 540", "s.txt:1: "},
    };
    for (const auto& c : cases) {
        try {
            InputScript::Parse(c.text, "s.txt");
            // Reached only when Parse did not throw, so a malformed line that is accepted fails
            // the test.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const InputScriptError& error) {
            EXPECT_TRUE(std::string(error.what()).starts_with(c.message))
                << c.text << "\n  got: " << error.what();
        }
    }
}

TEST(InputScriptTest, FilesThatAreMissingNotPlainOrTooLargeAreErrors) {
    // The process id keeps test processes running at the same time from writing to each other's
    // file.
    const std::filesystem::path large =
        std::filesystem::path(::testing::TempDir()) /
        ("quiver_large_input_" + std::to_string(::getpid()) + ".txt");
    {
        std::ofstream out(large, std::ios::binary);
        const std::string line = "1 move 100000 -100000\n";
        // Stops at the first line that goes past the limit. With 22 bytes a line and a limit of
        // 16777216, that is 762601 lines or 16777222 bytes, six too many. The lines themselves are
        // well formed, so the size is the only reason to refuse the file.
        for (std::size_t written = 0; written <= InputScript::kMaxBytes; written += line.size()) {
            out << line;
        }
    }
    const struct {
        std::filesystem::path file;
        const char* message;
    } cases[] = {
        {"/nonexistent/input.txt", "cannot open the input script"},
        {"/dev/zero", "/dev/zero: the input script is not a plain file"},
        {::testing::TempDir(), "the input script is not a plain file"},
        {large, "the input script is larger than 16777216 bytes"},
    };
    for (const auto& c : cases) {
        try {
            InputScript::Load(c.file);
            ADD_FAILURE() << "accepted: " << c.file;
        } catch (const InputScriptError& error) {
            // Searched for anywhere in the text, since the message may begin with a path that
            // differs between machines.
            EXPECT_NE(std::string(error.what()).find(c.message), std::string::npos) << error.what();
        }
    }
    std::filesystem::remove(large);
}

TEST(InputScriptTest, QueuesEachFrameJustBeforeItsTick) {
    Input::Reset();
    InputScript script = InputScript::Parse("2 down 10 20\n3 move 30 40\n3 up 30 40", "s.txt");
    script.QueueFrame(1);
    Input::Sample();
    // Frame 1 has no events, and the press of frame 2 must not show early.
    EXPECT_FALSE(Input::PointerWentDown());

    script.QueueFrame(2);
    Input::Sample();
    EXPECT_TRUE(Input::PointerWentDown());
    EXPECT_TRUE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), Vec2(10, 20));

    script.QueueFrame(3);
    Input::Sample();
    // The press is reported for one sample only, while the move and the release of frame 3 both
    // arrive in this one.
    EXPECT_FALSE(Input::PointerWentDown());
    EXPECT_TRUE(Input::PointerWentUp());
    EXPECT_FALSE(Input::PointerHeld());
    EXPECT_EQ(Input::PointerPosition(), Vec2(30, 40));
    Input::Reset();
}

TEST(InputScriptTest, BackPressesGoToTheBackActionInTheirPlaceAndAQuitStopsTheQueue) {
    Input::Reset();
    InputScript script =
        InputScript::Parse("2 down 10 20\n2 back\n3 back # twice\n3 back\n3 up 1 1", "s.txt");
    EXPECT_EQ(script.events()[1].action, InputScript::Action::kBack);
    int presses = 0;
    // Returns true for the first press and false from the second on, and false is what asks to
    // quit.
    const auto back = [&presses] { return ++presses < 2; };
    EXPECT_TRUE(script.QueueFrame(1, back));
    EXPECT_EQ(presses, 0);
    EXPECT_TRUE(script.QueueFrame(2, back));
    EXPECT_EQ(presses, 1);
    // Frame 3 holds two back presses and an up. The first of them is the second press overall and
    // returns false, so the other back is never delivered and the count stays at 2.
    EXPECT_FALSE(script.QueueFrame(3, back)) << "the second press quits";
    EXPECT_EQ(presses, 2);
    Input::Sample();
    // The pointer is still down from frame 2 because the up after the quit never reached Input.
    EXPECT_TRUE(Input::PointerHeld()) << "what follows a quit is not queued";
    EXPECT_TRUE(InputScript::Parse("1 back", "s.txt").QueueFrame(1)) << "no action: ignored";
    Input::Reset();
}

TEST(InputScriptTest, AScreenLineResizesTheScreenBeforeItsTick) {
    Input::Reset();
    // Differs from the size in the script, so 540 by 960 can only come from the screen line, and
    // frame 1 shows that parsing alone changes nothing.
    Input::SetScreenSize(1080, 1920);
    InputScript script = InputScript::Parse("2 screen 540 960\n2 down 5 6", "s.txt");
    script.QueueFrame(1);
    EXPECT_EQ(Input::ScreenWidth(), 1080);
    script.QueueFrame(2);
    EXPECT_EQ(Input::ScreenWidth(), 540);
    EXPECT_EQ(Input::ScreenHeight(), 960);
    Input::SetScreenSize(Input::kDefaultScreenWidth, Input::kDefaultScreenHeight);
    Input::Reset();
}

}  // namespace
}  // namespace quiver::engine
