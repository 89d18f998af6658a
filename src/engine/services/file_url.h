#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace quiver::engine {

/// The local path of a "file://" URL ("file:///a/b%20c" or "file://localhost/a/b"). Returns
/// false with a reason in `error` for any other scheme, a remote host or a bad escape.
bool FileUrlPath(std::string_view url, std::filesystem::path& path, std::string& error);

/// The most a download may bring: far above anything the game fetches, it keeps a wrong path
/// (a device, a huge file) from filling memory or the disk.
inline constexpr std::uintmax_t kMaxDownloadBytes = 32u << 20;

/// Whether `path` is a regular file of at most kMaxDownloadBytes; says why not in `error`.
bool IsDownloadableFile(const std::filesystem::path& path, std::string& error);

}  // namespace quiver::engine
