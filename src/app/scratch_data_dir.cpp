/*
 * Makes a uniquely named temporary folder and deletes it with the object.
 */
#include "app/scratch_data_dir.h"

#include <stdlib.h>

#include <filesystem>

namespace quiver::app {

ScratchDataDir::ScratchDataDir(const std::string& purpose) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / ("quiver-" + purpose + "-XXXXXX")).string();
    // mkdtemp replaces the X characters in place, so pattern holds the real name afterwards.
    if (mkdtemp(pattern.data()) != nullptr) {
        path_ = pattern;
    }
}

ScratchDataDir::~ScratchDataDir() {
    // Taking an error code keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    if (!path_.empty()) {
        std::filesystem::remove_all(path_, ignored);
    }
}

}  // namespace quiver::app
