#include <string>

#include <gtest/gtest.h>

#include "support/quiver_command.h"

namespace quiver::testing {
namespace {

// A build without a window keeps play and shot on the command line, each with a plain refusal
// whatever options it is given; the headless commands work as ever.
TEST(WindowlessCommandsTest, PlayAndShotSayTheyAreNotInThisBuild) {
#ifndef QUIVER_HEADLESS_ONLY
    GTEST_SKIP() << "this build has a window";
#endif
    const QuiverCommand quiver;
    for (const std::string arguments :
         {"", "play", "play --size 90x160 --record x", "shot --out x.png"}) {
        const QuiverOutcome run = quiver.Run(arguments);
        EXPECT_EQ(run.exitCode, 2) << arguments;
        EXPECT_NE(run.err.find("not in this build"), std::string::npos) << arguments << run.err;
    }
    EXPECT_EQ(quiver
                  .Run("sim --scene GamePlay --frames 2 --seed 1 --data-dir " +
                       QuiverCommand::Quote(quiver.dataDir()))
                  .exitCode,
              0);
}

}  // namespace
}  // namespace quiver::testing
