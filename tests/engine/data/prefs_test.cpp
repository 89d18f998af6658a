/*
 * Checks the settings store, which serves typed values from memory and writes them through to an
 * SQLite file. Tests change settings and look at the result through the store, through a reopened
 * store, or past it with a plain SQLite connection. Much of the rest is trouble: unusable files, a
 * folder that cannot be written, a full disk, a refused flush and a killed process, where play
 * must go on and a write reported as kept must really be there. The store is static, so the
 * fixture resets the process state before and after each test.
 */
#include "engine/data/prefs.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sqlite3.h>

#include "engine/core/log.h"
#include "engine/process_state.h"
#include "support/allocation_counter.h"
#include "support/faulty_disk.h"
#include "support/quiver_command.h"

namespace quiver::engine {
namespace {

namespace fs = std::filesystem;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::Not;

std::string ReadBytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The temporary stream closes at the end of the statement, so the bytes are out before the next
// call opens the file.
void WriteBytes(const fs::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// A second, plain connection to the file, as another process or a curious developer would use.
void RawExec(const fs::path& file, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    char* error = nullptr;
    // Runs the statements in the text one after another and stops at the first that fails.
    const int code = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    EXPECT_EQ(code, SQLITE_OK) << (error != nullptr ? error : "");
    sqlite3_free(error);
    sqlite3_close(db);
}

// Gives "ok" for a sound database, otherwise the first problem SQLite finds. If the file cannot be
// read as a database, no row comes back and the result stays "no answer".
std::string IntegrityOf(const fs::path& file) {
    sqlite3* db = nullptr;
    sqlite3_open(file.c_str(), &db);
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA integrity_check", -1, &statement, nullptr);
    std::string verdict = "no answer";
    if (sqlite3_step(statement) == SQLITE_ROW) {
        // SQLite owns this text until the statement is finalized, so it is copied into the string
        // first.
        verdict = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return verdict;
}

class PrefsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetProcessState();
        std::string pattern = (fs::temp_directory_path() / "quiver-prefs-XXXXXX").string();
        // mkdtemp replaces the X characters in place, so pattern holds the real folder name
        // afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
        file_ = dir_ / "prefs.sqlite3";
    }
    void TearDown() override {
        ResetProcessState();
        fs::remove_all(dir_);
    }

    // Sorted because directory order is unspecified, and the set_difference over two of these
    // lists needs sorted input.
    std::vector<fs::path> AsideFiles() const {
        std::vector<fs::path> found;
        for (const auto& item : fs::directory_iterator(dir_)) {
            if (item.path().filename().string().starts_with("prefs.sqlite3.broken-")) {
                found.push_back(item.path());
            }
        }
        std::sort(found.begin(), found.end());
        return found;
    }

    fs::path dir_;
    fs::path file_;
};

TEST_F(PrefsTest, KeepsIntegersAndTextsAndGivesDefaultsOtherwise) {
    Prefs::OpenInMemory();
    EXPECT_EQ(Prefs::GetInt("ShootLevel", 1), 1);
    EXPECT_EQ(Prefs::GetString("MArcheryLock", "10000"), "10000");

    // Keys and values reach SQLite only as bound parameters, quotes and all.
    const std::string oddKey = "it's\"; DROP TABLE settings; --";
    Prefs::SetInt("ShootLevel", 7);
    Prefs::SetInt("min", INT32_MIN);
    Prefs::SetString(oddKey, "o'k");
    Prefs::SetString("", "");
    Prefs::SetString("utf8", "b\xC3\xA5ge");
    EXPECT_EQ(Prefs::GetInt("ShootLevel", 1), 7);
    EXPECT_EQ(Prefs::GetInt("min", 0), INT32_MIN);
    EXPECT_EQ(Prefs::GetString(oddKey, ""), "o'k");
    // An empty key and an empty value are stored like others: the result is the stored text, not
    // the default.
    EXPECT_EQ(Prefs::GetString("", "default"), "");
    EXPECT_EQ(Prefs::GetString("utf8", ""), "b\xC3\xA5ge");

    std::vector<std::string> keys;
    for (const PrefsEntry& entry : Prefs::List()) {
        keys.push_back(entry.key);
    }
    // The list is in byte order of the keys, so capitals come before small letters.
    EXPECT_THAT(keys, ElementsAre("", "ShootLevel", oddKey, "min", "utf8"));
}

TEST_F(PrefsTest, KeyOfTheOtherKindReadsAsDefault) {
    Prefs::OpenInMemory();
    Prefs::SetString("coins", "5");
    Prefs::SetInt("lock", 101);
    // The text "5" is not converted; an integer read of it gives the default.
    EXPECT_EQ(Prefs::GetInt("coins", -1), -1);
    EXPECT_EQ(Prefs::GetString("lock", "none"), "none");

    // Writing the other kind replaces the value and its kind.
    Prefs::SetInt("coins", 9);
    EXPECT_EQ(Prefs::GetInt("coins", -1), 9);
    EXPECT_EQ(Prefs::GetString("coins", "none"), "none");
    // Still two entries: coins changed its kind in place, and it comes before lock in key order.
    ASSERT_EQ(Prefs::List().size(), 2u);
    EXPECT_EQ(Prefs::List()[0].kind, PrefsKind::kInt);
}

TEST_F(PrefsTest, DeleteRemovesOnlyThatKey) {
    Prefs::OpenInMemory();
    Prefs::SetInt("a", 1);
    Prefs::SetString("b", "x");
    EXPECT_TRUE(Prefs::HasKey("a"));
    EXPECT_TRUE(Prefs::DeleteKey("a"));
    EXPECT_TRUE(Prefs::DeleteKey("never-there"));
    EXPECT_FALSE(Prefs::HasKey("a"));
    EXPECT_EQ(Prefs::GetInt("a", 42), 42);
    EXPECT_TRUE(Prefs::HasKey("b"));
}

TEST_F(PrefsTest, FileKeepsValuesAcrossReopenAndReadsServeFromMemory) {
    Prefs::Open(file_);
    ASSERT_TRUE(Prefs::IsOpen());
    Prefs::SetInt("RovikGameCoins", 250);
    Prefs::SetString("RovikVehicles", "011111111111111");
    Prefs::Close();
    EXPECT_FALSE(Prefs::IsOpen());

    // Captures from here through both later opens, so a warning from either fails the check for no
    // lines.
    CaptureLogSink log;
    Prefs::Open(file_);
    EXPECT_TRUE(Prefs::ReadTheFile());
    EXPECT_EQ(Prefs::GetInt("RovikGameCoins", 0), 250);
    EXPECT_EQ(Prefs::GetString("RovikVehicles", ""), "011111111111111");

    // Reads come from memory: another connection's write shows at the next Open. An integer
    // beyond 32 bits reads as the default but is listed as stored.
    RawExec(file_,
            "UPDATE settings SET value = 300 WHERE key = 'RovikGameCoins';"
            "INSERT INTO settings VALUES ('big', 1099511627776);");
    EXPECT_EQ(Prefs::GetInt("RovikGameCoins", 0), 250);
    EXPECT_FALSE(Prefs::HasKey("big"));
    Prefs::Open(file_);
    EXPECT_EQ(Prefs::GetInt("RovikGameCoins", 0), 300);
    // The stored 1099511627776 is 2 to the 40th; the read has to fall back to -1 and not cut the
    // number to its low 32 bits, which are 0.
    EXPECT_EQ(Prefs::GetInt("big", -1), -1);
    ASSERT_TRUE(Prefs::Find("big"));
    EXPECT_EQ(Prefs::Find("big")->value, "1099511627776");
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(AsideFiles().empty());

    // A read of a present key makes no string: the key is looked up as it is given, and the
    // text lands in the caller's room.
    std::string into;
    // Room is made before counting starts, so reserve's own allocation is not counted.
    into.reserve(64);
    const testing::AllocationCounter allocations;
    for (int i = 0; i < 100; ++i) {
        Prefs::GetInt("RovikGameCoins", 0);
        Prefs::GetString("RovikVehicles", "", into);
        Prefs::HasKey("big");
    }
    EXPECT_EQ(allocations.count(), 0u);
}

// make leaves a file at the given path that Open must refuse; name becomes part of the test's
// name, where gtest takes only letters, digits and underscores.
struct BrokenFileCase {
    const char* name;
    std::function<void(const fs::path&)> make;
};

// Writes key0 to key49 and closes, so the file can be altered from outside. key1 is the entry the
// broken-file test looks for afterwards.
void MakeOurStoreWithEntries(const fs::path& file) {
    Prefs::Open(file);
    for (int i = 0; i < 50; ++i) {
        Prefs::SetInt("key" + std::to_string(i), i);
    }
    Prefs::Close();
}

const BrokenFileCase kBrokenFiles[] = {
    {"NotSqlite",
     [](const fs::path& file) { WriteBytes(file, std::string("coins=250\n") + '\0' + "x"); }},
    {"AnotherProgramsDatabase",
     [](const fs::path& file) { RawExec(file, "CREATE TABLE scores (name, points)"); }},
    {"UnknownVersion",
     [](const fs::path& file) {
         MakeOurStoreWithEntries(file);
         RawExec(file, "PRAGMA user_version = 9");
     }},
    {"TableReplaced",
     [](const fs::path& file) {
         // The table has the right name but lacks the key and value columns.
         MakeOurStoreWithEntries(file);
         RawExec(file, "DROP TABLE settings; CREATE TABLE settings (name)");
     }},
    {"DamagedPage",
     [](const fs::path& file) {
         MakeOurStoreWithEntries(file);
         std::string bytes = ReadBytes(file);
         // Offset 4096 is where a second page of 4096 bytes starts; the check keeps the write
         // inside the string.
         ASSERT_GT(bytes.size(), 4096u);
         bytes[4096] = '\x00';  // the settings table's page loses its page type
         WriteBytes(file, bytes);
     }},
};

class PrefsBrokenFileTest : public PrefsTest,
                            public ::testing::WithParamInterface<BrokenFileCase> {};

TEST_P(PrefsBrokenFileTest, IsMovedAsideAndAFreshStoreTakesItsPlace) {
    // The second round breaks the file in the same way again, so the name for the moved file must
    // be a new one.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        const std::vector<fs::path> earlier = AsideFiles();
        GetParam().make(file_);
        const std::string bytes = ReadBytes(file_);

        CaptureLogSink log;
        Prefs::Open(file_);
        EXPECT_TRUE(Prefs::IsOpen());
        // Nothing is carried over: even where the old file held key1 = 1, the new store does not
        // know it.
        EXPECT_EQ(Prefs::GetInt("key1", -1), -1);
        EXPECT_TRUE(Prefs::SetInt("ShootLevel", 4));
        Prefs::Close();

        // Each round's file is kept with its bytes; an earlier one is never overwritten.
        const std::vector<fs::path> aside = AsideFiles();
        ASSERT_EQ(aside.size(), earlier.size() + 1);
        std::vector<fs::path> added;
        std::set_difference(aside.begin(), aside.end(), earlier.begin(), earlier.end(),
                            std::back_inserter(added));
        ASSERT_EQ(added.size(), 1u);
        const fs::path& newest = added[0];
        EXPECT_EQ(ReadBytes(newest), bytes);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_THAT(log.lines[0], Not(HasSubstr("\n")));
        EXPECT_THAT(log.lines[0], HasSubstr(file_.string() + " is not a usable settings file"));
        EXPECT_THAT(log.lines[0], HasSubstr("moved it to " + newest.string()));

        Prefs::Open(file_);
        EXPECT_EQ(Prefs::GetInt("ShootLevel", 1), 4);
        Prefs::Close();
        for (const fs::path& kept : earlier) {
            EXPECT_TRUE(fs::exists(kept));
        }
        // The next round must start without the good store; CREATE TABLE would otherwise only add
        // a table to it.
        fs::remove(file_);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, PrefsBrokenFileTest, ::testing::ValuesIn(kBrokenFiles),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PrefsTest, UnreachableFileIsLeftAloneAndMemoryServes) {
    const fs::path unreachable = dir_ / "missing-folder" / "prefs.sqlite3";
    CaptureLogSink log;
    Prefs::Open(unreachable);
    EXPECT_TRUE(Prefs::IsOpen());
    // Open means usable, not lasting: IsOpen is true with memory alone, and KeepsChanges tells the
    // two apart.
    EXPECT_FALSE(Prefs::KeepsChanges());
    // Play goes on with the value, but the write is not claimed to be kept.
    EXPECT_FALSE(Prefs::SetInt("ArBow", 3));
    EXPECT_EQ(Prefs::GetInt("ArBow", 0), 3);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr("cannot open " + unreachable.string()));
    EXPECT_THAT(log.lines[0], HasSubstr("kept in memory"));
    EXPECT_FALSE(fs::exists(unreachable.parent_path()));
}

TEST_F(PrefsTest, ReadOnlyFolderServesTheStoredSettingsAndKeepsNoChange) {
    Prefs::Open(file_);
    ASSERT_TRUE(Prefs::SetInt("ShootLevel", 7));
    Prefs::Close();
    const std::string stored = ReadBytes(file_);
    using fs::perms;
    // No write permission for anyone, which also stops SQLite from making its journal beside the
    // file. Reading and entering stay open to others, as the child may run as another user than
    // the folder's owner.
    fs::permissions(dir_, perms::owner_read | perms::owner_exec | perms::group_read |
                              perms::group_exec | perms::others_read | perms::others_exec);
    // Root writes anywhere, so the child drops to nobody to meet the read-only folder.
    EXPECT_EXIT(
        {
            if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) {
                // The group goes first, since a process that has given up root may no longer
                // change it. Code 3 marks a failed drop apart from 1, a failed check.
                std::_Exit(3);
            }
            CaptureLogSink log;
            Prefs::Open(file_);
            const bool kept = Prefs::GetInt("ShootLevel", 1) == 7;
            const bool refused = !Prefs::SetInt("ShootLevel", 8) && !Prefs::KeepsChanges();
            const bool playsOn = Prefs::GetInt("ShootLevel", 1) == 8;
            const bool saidOnce =
                log.lines.size() == 1 && log.lines[0].find("can only be read") != std::string::npos;
            for (const std::string& line : log.lines) {
                std::fprintf(stderr, "%s\n", line.c_str());
            }
            std::fprintf(stderr, "kept %d refused %d plays on %d said once %d\n", kept, refused,
                         playsOn, saidOnce);
            std::_Exit(kept && refused && playsOn && saidOnce ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "kept 1 refused 1 plays on 1 said once 1");
    // Write permission comes back before the store is opened again and the folder is removed in
    // TearDown.
    fs::permissions(dir_, perms::owner_all);
    EXPECT_EQ(ReadBytes(file_), stored);
    Prefs::Open(file_);
    EXPECT_EQ(Prefs::GetInt("ShootLevel", 1), 7);
}

TEST_F(PrefsTest, WithNoStoreOpenCallsUseAnEmptyMemoryStandIn) {
    CaptureLogSink log;
    Prefs::Close();
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_EQ(Prefs::GetInt("ShootLevel", 1), 1);
    Prefs::SetInt("ShootLevel", 5);
    EXPECT_EQ(Prefs::GetInt("ShootLevel", 1), 5);
    EXPECT_FALSE(Prefs::IsOpen());
    EXPECT_EQ(log.lines.size(), 1u);

    Prefs::Close();
    EXPECT_EQ(Prefs::GetInt("ShootLevel", 1), 1);
}

// What the file holds for `key`, read past our store; "absent" when it holds nothing.
std::string StoredInFile(const fs::path& file, const std::string& key) {
    sqlite3* db = nullptr;
    std::string value = "absent";
    // Read-only, so looking cannot create the file or change it; a missing file gives "absent".
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* statement = nullptr;
        sqlite3_prepare_v2(db, "SELECT value FROM settings WHERE key = ?1", -1, &statement,
                           nullptr);
        sqlite3_bind_text(statement, 1, key.c_str(), -1, SQLITE_TRANSIENT);
        if (sqlite3_step(statement) == SQLITE_ROW) {
            // SQLite turns a stored integer into text here, which is why the tests compare with
            // "2" and "4".
            value = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
        }
        sqlite3_finalize(statement);
    }
    sqlite3_close(db);
    return value;
}

TEST_F(PrefsTest, WritesOnAFullDiskServeTheRunAndAreSavedOnceThereIsRoom) {
    testing::FaultyDisk disk;
    Prefs::Open(file_);
    ASSERT_TRUE(Prefs::SetInt("ShootLevel", 2));
    ASSERT_TRUE(Prefs::SetInt("ArBow", 4));
    CaptureLogSink log;
    disk.Fill();
    // An overwrite, a new key and a delete fail in turn, and SaveUnsaved fails when it tries them
    // again.
    EXPECT_FALSE(Prefs::SetInt("ShootLevel", 3));
    EXPECT_FALSE(Prefs::SetString("MArcheryLock", "11000000000000000000"));
    EXPECT_FALSE(Prefs::DeleteKey("ArBow"));
    EXPECT_FALSE(Prefs::SaveUnsaved());

    // Play goes on with the new values; the file keeps the last ones it took, whole.
    EXPECT_EQ(Prefs::GetInt("ShootLevel", 1), 3);
    EXPECT_EQ(Prefs::GetString("MArcheryLock", ""), "11000000000000000000");
    EXPECT_FALSE(Prefs::HasKey("ArBow"));
    // The delete is counted too: it has to be remembered, or ArBow would be back at the next open.
    EXPECT_EQ(Prefs::UnsavedCount(), 3u);
    EXPECT_EQ(Prefs::UnsavedFault(), PrefsFault::kFull);
    EXPECT_THAT(Prefs::UnsavedReason(), HasSubstr("disk is full"));
    EXPECT_EQ(StoredInFile(file_, "ShootLevel"), "2");
    EXPECT_EQ(StoredInFile(file_, "ArBow"), "4");
    EXPECT_EQ(IntegrityOf(file_), "ok");
    ASSERT_EQ(log.lines.size(), 1u) << "one line for a run of failures";
    EXPECT_THAT(log.lines[0],
                HasSubstr("could not store \"ShootLevel\" (database or disk is full)"));

    // The next write that lands takes the others with it.
    disk.MakeRoom();
    // Writes its own value and the three waiting changes; the log counts only those three.
    EXPECT_TRUE(Prefs::SetInt("RovikGameCoins", 10));
    EXPECT_EQ(Prefs::UnsavedCount(), 0u);
    EXPECT_EQ(Prefs::UnsavedFault(), PrefsFault::kNone);
    // Stays true after the recovery, unlike UnsavedFault, which goes back to kNone.
    EXPECT_TRUE(Prefs::AnyWriteFailed());
    EXPECT_THAT(log.lines.back(), HasSubstr("saved 3 settings that could not be saved before"));
    Prefs::Open(file_);
    EXPECT_EQ(Prefs::GetInt("ShootLevel", 1), 3);
    EXPECT_EQ(Prefs::GetString("MArcheryLock", ""), "11000000000000000000");
    EXPECT_FALSE(Prefs::HasKey("ArBow"));
    EXPECT_EQ(Prefs::GetInt("RovikGameCoins", 0), 10);
}

TEST_F(PrefsTest, AStoreThatAFullDiskKeptFromBeingMadeIsMadeOnceThereIsRoom) {
    testing::FaultyDisk disk;
    disk.Fill();
    CaptureLogSink log;
    // The full disk keeps even an empty store from being made, so the value set next waits in
    // memory until there is one.
    Prefs::Open(file_);
    EXPECT_FALSE(Prefs::KeepsChanges());
    EXPECT_FALSE(Prefs::SetInt("ShootLevel", 2));
    EXPECT_EQ(Prefs::GetInt("ShootLevel", 1), 2);
    EXPECT_EQ(Prefs::UnsavedFault(), PrefsFault::kFull);
    EXPECT_FALSE(Prefs::SaveUnsaved());
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_THAT(log.lines[0], HasSubstr(file_.string() + " cannot be written"));

    disk.MakeRoom();
    // Makes the store and writes the waiting value in one go, with no new Open.
    EXPECT_TRUE(Prefs::SaveUnsaved());
    EXPECT_TRUE(Prefs::KeepsChanges());
    EXPECT_EQ(StoredInFile(file_, "ShootLevel"), "2");
    EXPECT_TRUE(Prefs::SetInt("ArBow", 1));
    EXPECT_EQ(StoredInFile(file_, "ArBow"), "1");
}

// A platform that copies the file on to lasting storage can refuse a write after SQLite took
// it; the write then counts as unsaved and is made again, flush and all.
TEST_F(PrefsTest, AFlushStepThatFailsLeavesTheWriteUnsaved) {
    bool flushWorks = false;
    int flushes = 0;
    // The reason is filled in each time, but only the returned bool decides, so the second flush
    // succeeds with a reason set.
    Prefs::SetFlushStep([&](std::string& reason) {
        ++flushes;
        reason = "the browser refused the copy";
        return flushWorks;
    });
    Prefs::Open(file_);
    EXPECT_FALSE(Prefs::SetInt("ShootLevel", 5));
    EXPECT_EQ(Prefs::UnsavedFault(), PrefsFault::kWriteError);
    EXPECT_THAT(Prefs::UnsavedReason(), HasSubstr("the browser refused the copy"));
    flushWorks = true;
    EXPECT_TRUE(Prefs::SaveUnsaved());
    // One flush for the failed SetInt and one for the retry; Open makes none.
    EXPECT_EQ(flushes, 2);
    EXPECT_EQ(Prefs::UnsavedCount(), 0u);
    // The step refers to locals of this test, so it is taken out before they go.
    Prefs::SetFlushStep({});
}

// The child reports each finished pair of writes as one int; the parent kills it mid-run.
[[noreturn]] void WriteUntilKilled(const fs::path& file, int reportFd) {
    Prefs::Open(file);
    for (std::int32_t i = 1;; ++i) {
        // Reports i only after both writes were accepted, so a number in the pipe is a promise
        // that its own key and last are stored.
        if (!Prefs::SetInt("k" + std::to_string(i), i) || !Prefs::SetInt("last", i)) {
            _exit(2);
        }
        // Four bytes go into a pipe in one piece, so the parent cannot read half a number.
        if (write(reportFd, &i, sizeof i) != sizeof i) {
            _exit(3);
        }
    }
}

TEST_F(PrefsTest, EveryReportedWriteSurvivesAKill) {
    std::random_device seeder;
    const unsigned seed = seeder();
    SCOPED_TRACE(::testing::Message() << "seed " << seed);
    std::mt19937 random(seed);
    const int killAfter = std::uniform_int_distribution<int>(50, 500)(random);

    Prefs::Close();  // the child must not inherit an open connection
    std::array<int, 2> pipeFds{};
    ASSERT_EQ(pipe(pipeFds.data()), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeFds[0]);
        WriteUntilKilled(file_, pipeFds[1]);
    }
    // The parent must let go of its write end, or the reads below would wait forever once the
    // child is dead, instead of meeting the end of the pipe.
    close(pipeFds[1]);

    std::int32_t reported = 0;
    std::int32_t value = 0;
    while (reported < killAfter && read(pipeFds[0], &value, sizeof value) == sizeof value) {
        reported = value;
    }
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Takes in what the child reported between the last read and the kill; those writes must
    // survive as well.
    while (read(pipeFds[0], &value, sizeof value) == sizeof value) {
        reported = value;
    }
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child stopped by itself, status " << status;
    ASSERT_GE(reported, killAfter);

    EXPECT_EQ(IntegrityOf(file_), "ok");
    CaptureLogSink log;
    Prefs::Open(file_);
    EXPECT_TRUE(log.lines.empty());
    EXPECT_TRUE(AsideFiles().empty());
    // May be ahead: a kill after last = 301 is stored but before it is reported leaves reported at
    // 300.
    EXPECT_GE(Prefs::GetInt("last", 0), reported);
    int missing = 0;
    for (std::int32_t i = 1; i <= reported; ++i) {
        missing += Prefs::GetInt("k" + std::to_string(i), 0) == i ? 0 : 1;
    }
    EXPECT_EQ(missing, 0) << "of " << reported << " reported writes";
}

struct CommandResult {
    int exitCode = -1;
    std::string output;  // standard output, then standard error
};

TEST_F(PrefsTest, CommandLineSetsGetsAndLists) {
    const testing::QuiverCommand quiver;
    const auto runQuiver = [&quiver](const std::string& arguments) {
        const testing::QuiverOutcome run = quiver.Run(arguments);
        return CommandResult{run.exitCode, run.out + run.err};
    };
    const std::string on = " --data-dir " + testing::QuiverCommand::Quote(dir_) + " ";
    struct Step {
        std::string arguments;
        int exitCode;
        std::string output;
    };
    // The steps share one store and run in order. 12 and -40 become ints; 2147483648 is one above
    // the largest 32-bit integer and stays text, as does 011111111111111, and --text keeps 3 a
    // text.
    const Step steps[] = {
        {"prefs" + on + "set ShootLevel 12", 0, ""},
        {"prefs" + on + "set RovikGameCoins -40", 0, ""},
        {"prefs" + on + "set RovikVehicles 011111111111111", 0, ""},
        {"prefs" + on + "set big 2147483648", 0, ""},
        {"prefs" + on + "set --text ArBow 3", 0, ""},
        {"prefs" + on + "get ShootLevel", 0, "12\n"},
        {"prefs" + on + "get RovikVehicles", 0, "011111111111111\n"},
        {"prefs" + on + "list", 0,
         "ArBow\ttext\t3\nRovikGameCoins\tint\t-40\nRovikVehicles\ttext\t011111111111111\n"
         "ShootLevel\tint\t12\nbig\ttext\t2147483648\n"},
    };
    for (const Step& step : steps) {
        const CommandResult result = runQuiver(step.arguments);
        EXPECT_EQ(result.exitCode, step.exitCode) << step.arguments << "\n" << result.output;
        // The output includes standard error, so an empty expectation also means that set prints
        // no warning.
        EXPECT_EQ(result.output, step.output) << step.arguments;
    }

    const CommandResult absent = runQuiver("prefs" + on + "get Nothing");
    EXPECT_EQ(absent.exitCode, 1);
    EXPECT_THAT(absent.output, HasSubstr("no stored setting \"Nothing\""));
    for (const char* misuse : {"set OnlyKey", "get", "", "frobnicate"}) {
        EXPECT_NE(runQuiver("prefs" + on + misuse).exitCode, 0) << misuse;
    }

    // The command's store is prefs.sqlite3 in the data folder, the same file this process opens.
    Prefs::Open(file_);
    EXPECT_EQ(Prefs::GetInt("ShootLevel", 1), 12);
    EXPECT_EQ(Prefs::GetString("ArBow", ""), "3");
}

TEST_F(PrefsTest, WritesOfStoredKeysToTheFileAllocateNothing) {
    Prefs::Open(file_);
    // Both keys exist before the counted part, as the test makes no claim for new ones.
    Prefs::SetInt("RovikGameCoins", 250);
    Prefs::SetString("RovikVehicles", "011111111111111");
    Prefs::Close();

    // From the first write of a run on: a won level writes its settings in the middle of a tick.
    Prefs::Open(file_);
    const testing::AllocationCounter allocations;
    for (int i = 0; i < 20; ++i) {
        EXPECT_TRUE(Prefs::SetInt("RovikGameCoins", 300 + i));
        // Swaps between 4 and 15 characters, so values both shorter and longer than the last must
        // go without allocating.
        EXPECT_TRUE(Prefs::SetString("RovikVehicles", i % 2 == 0 ? "0111" : "011111111111111"));
    }
    EXPECT_EQ(allocations.count(), 0u);
    EXPECT_EQ(StoredInFile(file_, "RovikGameCoins"), "319");
}

}  // namespace
}  // namespace quiver::engine
