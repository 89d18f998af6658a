#include "engine/services/file_url.h"

#include <charconv>

namespace quiver::engine {
namespace {

constexpr std::string_view kScheme = "file://";

// Fails on a `%` that is not followed by two hex digits, leaving `out` partly filled. In "a%20b"
// the `%` is at index 1, from_chars reads "20" as 32, a space, and the loop goes on at index 4
// with "b".
bool PercentDecode(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%') {
            out.push_back(text[i]);
            continue;
        }
        unsigned value = 0;
        const char* first = text.data() + i + 1;
        if (i + 2 >= text.size() || std::from_chars(first, first + 2, value, 16).ptr != first + 2) {
            return false;
        }
        out.push_back(static_cast<char>(value));
        i += 2;
    }
    return true;
}

bool HasScheme(std::string_view url, std::string_view scheme) {
    if (url.size() < scheme.size()) {
        return false;
    }
    for (std::size_t i = 0; i < scheme.size(); ++i) {
        const char c = url[i];
        if ((c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c) != scheme[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace

bool FileUrlPath(std::string_view url, std::filesystem::path& path, std::string& error) {
    if (!HasScheme(url, kScheme)) {
        const std::size_t colon = url.find(':');
        error = colon == std::string_view::npos
                    ? "not a URL: " + std::string(url)
                    : "unsupported URL scheme \"" + std::string(url.substr(0, colon)) +
                          "\" (only file:// is available)";
        return false;
    }
    std::string_view rest = url.substr(kScheme.size());
    const std::size_t slash = rest.find('/');
    const std::string_view host = rest.substr(0, slash);
    if (slash == std::string_view::npos || (!host.empty() && host != "localhost")) {
        error = "file URL names a remote host or no path: " + std::string(url);
        return false;
    }
    std::string decoded;
    // "%00" decodes to a zero character, at which C-style file calls would cut the path short.
    if (!PercentDecode(rest.substr(slash), decoded) || decoded.find('\0') != std::string::npos) {
        error = "bad escape in URL: " + std::string(url);
        return false;
    }
    path = decoded;
    return true;
}

bool IsDownloadableFile(const std::filesystem::path& path, std::string& error) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(path, code)) {
        error = "no such file: " + path.string();
        return false;
    }
    // On failure file_size returns the largest uintmax_t, so a file whose size cannot be read is
    // refused here as well.
    if (std::filesystem::file_size(path, code) > kMaxDownloadBytes) {
        error = "file too large: " + path.string();
        return false;
    }
    return true;
}

}  // namespace quiver::engine
