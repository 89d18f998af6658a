/*
 * Checks that a failed command explains itself on the error stream and exits with the status that
 * fits. One table covers folders, files and options that cannot be used, another test bounds the
 * length of messages about huge input, and the last fills a small mounted disk to see a win that
 * cannot be saved. That last test depends on its order: store a level, fill the disk, play, make
 * room, play again.
 */
#include <sys/mount.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "support/quiver_command.h"

namespace {

namespace fs = std::filesystem;
using quiver::testing::QuiverCommand;
using quiver::testing::QuiverOutcome;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;

const fs::path kDemo = fs::path(QUIVER_ASSETS_DIR) / "demo";

// In this table 2 stands for a request that cannot be carried out as given, 3 for a store that
// cannot be opened by `sim` or read by `prefs`, and 1 for a `prefs set` that stored nothing.
TEST(ExitStatusTest, WhatDidNotHappenIsSaidWithTheFileAndTheReason) {
    const QuiverCommand quiver;
    const struct {
        std::string arguments;
        int exitCode;
        std::vector<std::string> said;
    } cases[] = {
        {"sim --data-dir /proc/1/nonexist --frames 1",
         3,
         {"cannot make the data folder /proc/1/nonexist (No such file or directory)",
          "/proc/1/nonexist/prefs.sqlite3"}},
        {"prefs --data-dir /proc/1/nonexist list",
         3,
         {"quiver prefs list: the settings could not be read",
          "cannot open /proc/1/nonexist/prefs.sqlite3 (unable to open database file)"}},
        {"prefs --data-dir /proc/1/nonexist get A",
         3,
         {"quiver prefs get: the settings could not be read"}},
        {"prefs --data-dir /proc/1/nonexist set A 1",
         1,
         {"could not store \"A\"", "cannot open /proc/1/nonexist/prefs.sqlite3"}},
        {"autoplay --level 1 --record /dev/full",
         2,
         {"cannot write the record /dev/full (No space left on device)"}},
        {"sim --data-dir '' --frames 1", 2, {"--data-dir: the data folder is empty"}},
        {"prefs --data-dir '' list", 2, {"--data-dir: the data folder is empty"}},
        {"shot --size 16384x16384", 2, {"--size: expected WxH in pixels, each from 1 to 8192"}},
    };
    for (const auto& c : cases) {
#ifdef QUIVER_HEADLESS_ONLY
        if (c.arguments.starts_with("shot ")) {
            continue;  // a build without a window has no shot to ask
        }
#endif
        const QuiverOutcome run = quiver.Run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << c.arguments << "\n" << run.err;
        for (const std::string& words : c.said) {
            EXPECT_THAT(run.err, HasSubstr(words)) << c.arguments;
        }
        // A store that cannot be opened must not be reported as a key that was never set, since
        // the two call for different answers.
        EXPECT_THAT(run.err, Not(HasSubstr("no stored setting"))) << c.arguments;
        if (c.arguments.find(" list") != std::string::npos) {
            EXPECT_EQ(run.out, "") << "an unread store is not an empty one";
        }
    }
}

TEST(ExitStatusTest, AMessageQuotesTheStartOfAHugeInputAndItsLength) {
    const QuiverCommand quiver;
    const fs::path script = quiver.dir() / "huge.txt";
    // 5 << 20 is 5242880 digits. The script line adds 7 characters before them ("1 down ") and 2
    // after (" 5"), which gives the 5242889 bytes expected below; the newline is not counted.
    const std::string number(5 << 20, '7');
    std::ofstream(script) << "1 down " << number << " 5\n";
    const QuiverOutcome run =
        quiver.Run("sim --frames 1 --data-dir " + QuiverCommand::Quote(quiver.dataDir()) +
                   " --input " + QuiverCommand::Quote(script));
    EXPECT_EQ(run.exitCode, 2);
    // The message may quote only the start of the input, so its size stays small however long the
    // line is.
    EXPECT_LT(run.err.size(), 600u) << run.err.substr(0, 600);
    EXPECT_THAT(run.err, HasSubstr("got \"1 down 7777"));
    EXPECT_THAT(run.err, HasSubstr("... (5242889 bytes in all)"));

    // An argument is at most 128 KiB long.
    const QuiverOutcome seed = quiver.Run("sim --frames 1 --seed " + number.substr(0, 100000));
    EXPECT_EQ(seed.exitCode, 2);
    EXPECT_LT(seed.err.size(), 600u);
    EXPECT_THAT(seed.err, HasSubstr("(100000 bytes in all)"));
}

// A real full disk: a small tmpfs as the data folder (mounting needs root, as in CI).
class FullTmpfs {
  public:
    // Mounting may fail without root. The object is still built then, and `mounted()` tells the
    // test to skip.
    explicit FullTmpfs(const fs::path& dir) : dir_(dir) {
        fs::create_directories(dir_);
        mounted_ = ::mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=512k") == 0;
    }
    // Unmounts only what this object mounted. MNT_DETACH takes the mount out of the tree at once,
    // even if something still has a file open on it.
    ~FullTmpfs() {
        if (mounted_) {
            ::umount2(dir_.c_str(), MNT_DETACH);
        }
    }
    // A copy would unmount the same folder a second time, so copying is ruled out.
    FullTmpfs(const FullTmpfs&) = delete;
    FullTmpfs& operator=(const FullTmpfs&) = delete;

    bool mounted() const { return mounted_; }
    void Fill() const {
        std::ofstream fill(dir_ / "fill", std::ios::binary);
        const std::string block(4096, '\0');
        // Writes until the stream fails, which is how a full disk shows itself here; the 512 KiB
        // size keeps the loop short.
        while (fill.write(block.data(), block.size())) {
        }
    }
    void MakeRoom() const { fs::remove(dir_ / "fill"); }

  private:
    fs::path dir_;
    bool mounted_ = false;
};

TEST(ExitStatusTest, AWinOnAFullDiskIsSaidAndExitsWithThree) {
    const QuiverCommand quiver;
    // Declared after `quiver`, so it is destroyed first and the mount is gone before the command
    // object cleans up after itself.
    const FullTmpfs disk(quiver.dataDir());
    if (!disk.mounted()) {
        GTEST_SKIP() << "cannot mount a tmpfs here (needs root); the store's own tests cover it";
    }
    const std::string data = " --data-dir " + QuiverCommand::Quote(quiver.dataDir());
    // The store is created while there is still room, so the later failure comes from saving
    // progress and not from making the file.
    ASSERT_EQ(quiver.Run("prefs" + data + " set ShootLevel 1").exitCode, 0);
    const std::string win = "sim --scene GamePlay --seed 1 --frames 1500" + data + " --input " +
                            QuiverCommand::Quote(kDemo / "level1.txt");

    disk.Fill();
    const QuiverOutcome full = quiver.Run(win);
    EXPECT_EQ(full.exitCode, 3) << full.err;
    EXPECT_THAT(full.err, AllOf(HasSubstr("quiver sim: progress could not be saved to " +
                                          (quiver.dataDir() / "prefs.sqlite3").string()),
                                HasSubstr("the storage is full")));
    // The level read back is still 1: the failed save left the earlier value readable and
    // unchanged.
    EXPECT_EQ(quiver.Run("prefs" + data + " get ShootLevel").out, "1\n");
    const QuiverOutcome autoplay = quiver.Run("autoplay --level 1" + data);
    EXPECT_EQ(autoplay.exitCode, 3) << autoplay.err;
    EXPECT_THAT(autoplay.err, HasSubstr("quiver autoplay: progress could not be saved"));

    disk.MakeRoom();
    // The same command with the same seed and input now succeeds, so the full disk alone made the
    // difference, and the stored level moves from 1 to 2.
    const QuiverOutcome room = quiver.Run(win);
    EXPECT_EQ(room.exitCode, 0) << room.err;
    EXPECT_EQ(room.err, "");
    EXPECT_EQ(quiver.Run("prefs" + data + " get ShootLevel").out, "2\n");
}

}  // namespace
