/*
 * Checks how SceneLibrary turns a name or a path into a file, and how an Engine fed by its
 * Source() reacts to scenes asked for in play. SceneManager::LoadScene makes the request and the
 * next Tick carries it out, so the results are read after a Tick. Time, SceneManager and Log are
 * reached through static calls, which is why the engine tests reset the time first.
 */
#include "engine/data/scene_library.h"

#include <gtest/gtest.h>

#include "engine/core/field_codec.h"
#include "engine/core/log.h"
#include "engine/core/time.h"

namespace quiver::engine {
namespace {

const std::filesystem::path kScenes = std::filesystem::path(QUIVER_FIXTURES_DIR) / "scenes";

TEST(SceneLibraryTest, NamesResolveInTheScenesFolderAndPathsStayAsGiven) {
    SceneLibrary library(kScenes);
    EXPECT_EQ(library.Resolve("Menu"), kScenes / "Menu.json");
    EXPECT_EQ(library.Resolve("other/Menu.json"), std::filesystem::path("other/Menu.json"));
    EXPECT_EQ(library.Resolve("x.json"), std::filesystem::path("x.json"));
}

TEST(SceneLibraryTest, UnknownNameFailsWithTheFileItLookedFor) {
    SceneLibrary library(kScenes);
    try {
        library.Load("Missing");
        FAIL() << "loaded a missing scene";
    } catch (const SceneError& error) {
        EXPECT_NE(std::string(error.what()).find("Missing.json"), std::string::npos);
    }
}

TEST(SceneLibraryTest, SceneManagerReloadsAFileSceneByItsName) {
    Time::Reset();
    // No scene can be found by name in this folder, so the reload below works only if the path
    // given to LoadNow is remembered under the name "Includes".
    SceneLibrary library(std::filesystem::temp_directory_path() / "no-scenes-here");
    Engine engine(library.Source());
    engine.LoadNow((kScenes / "include_main.json").string());
    ASSERT_EQ(SceneManager::ActiveSceneName(), "Includes");
    Scene* first = engine.scene();

    SceneManager::LoadScene("Includes");
    engine.Tick();
    EXPECT_EQ(engine.LoadCount(), 2u);
    EXPECT_NE(engine.scene(), first);
    EXPECT_EQ(SceneManager::ActiveSceneName(), "Includes");
    EXPECT_TRUE(engine.scene()->HasBegun());
}

// A scene asked for in play that cannot load keeps the running one and says why where the user
// sees it, debug log or not.
TEST(SceneLibraryTest, AFailedLoadKeepsTheSceneAndReachesTheErrorSink) {
    Time::Reset();
    SceneLibrary library(kScenes);
    Engine engine(library.Source());
    engine.LoadNow((kScenes / "include_main.json").string());
    Scene* running = engine.scene();
    CaptureLogSink errors;
    // Leaves the error sink as the one route by which lines can arrive.
    Log::RemoveSink(&errors);
    Log::SetErrorSink(&errors);

    SceneManager::LoadScene("Missing");
    engine.Tick();
    // Detached before the assertions: ASSERT_EQ may return early, and the sink must not outlive
    // the local it points to.
    Log::SetErrorSink(nullptr);

    EXPECT_EQ(engine.scene(), running);
    ASSERT_EQ(errors.lines.size(), 1u);
    EXPECT_NE(errors.lines[0].find("Scene Missing failed to load"), std::string::npos);
    EXPECT_NE(errors.lines[0].find("Missing.json"), std::string::npos);
}

}  // namespace
}  // namespace quiver::engine
