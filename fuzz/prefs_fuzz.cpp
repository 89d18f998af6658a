#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

#include "engine/core/log.h"
#include "engine/data/prefs.h"
#include "fuzz_targets.h"

namespace quiver::fuzz {
namespace {

namespace fs = std::filesystem;

// The target's own folder, removed when the fuzzer ends (it may sit in /dev/shm, memory).
class Scratch {
  public:
    Scratch()
        : path_(fs::temp_directory_path() / ("quiver-prefs-fuzz-" + std::to_string(getpid()))) {
        fs::create_directories(path_);
    }
    ~Scratch() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

const fs::path& Folder() {
    static const Scratch scratch;
    return scratch.path();
}

}  // namespace

int FuzzPrefs(const std::uint8_t* data, std::size_t size) {
    const fs::path& folder = Folder();
    // What the store moved aside or left from the last input must not leak into this one.
    for (const auto& entry : fs::directory_iterator(folder)) {
        fs::remove_all(entry.path());
    }
    const fs::path file = folder / "prefs.sqlite3";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    engine::CaptureLogSink log;
    engine::Prefs::Open(file);
    for (const char* key : {"ShootLevel", "RovikGameCoins", "MArcheryLock", "ArBow", ""}) {
        engine::Prefs::GetInt(key, 1);
        engine::Prefs::GetString(key, "");
        engine::Prefs::HasKey(key);
        engine::Prefs::Find(key);
    }
    engine::Prefs::List();
    engine::Prefs::SetInt("ShootLevel", 2);
    engine::Prefs::SetString("MArcheryLock", "10000000000000000000");
    engine::Prefs::DeleteKey("ArBow");
    engine::Prefs::Close();
    return 0;
}

}  // namespace quiver::fuzz
