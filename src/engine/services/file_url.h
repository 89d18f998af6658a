#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace quiver::engine {

/// The local path of a "file://" URL ("file:///a/b%20c" or "file://localhost/a/b"). Returns
/// false with a reason in `error` for any other scheme, a remote host or a bad escape.
bool FileUrlPath(std::string_view url, std::filesystem::path& path, std::string& error);

}  // namespace quiver::engine
