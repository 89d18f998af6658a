#include "engine/services/web_client.h"

#include "engine/services/file_url.h"

namespace quiver::engine {
namespace {

// Far above any file the game fetches; keeps a wrong path (a device, a huge file) from filling
// the disk.
constexpr std::uintmax_t kMaxBytes = 32u << 20;

bool CopyWithinLimit(const std::filesystem::path& source, const std::filesystem::path& destination,
                     std::string& error) {
    std::error_code code;
    if (!std::filesystem::is_regular_file(source, code)) {
        error = "no such file: " + source.string();
        return false;
    }
    if (std::filesystem::file_size(source, code) > kMaxBytes) {
        error = "file too large: " + source.string();
        return false;
    }
    std::filesystem::copy_file(source, destination,
                               std::filesystem::copy_options::overwrite_existing, code);
    if (code) {
        error = "cannot copy " + source.string() + ": " + code.message();
        return false;
    }
    return true;
}

}  // namespace

void WebClient::AddDownloadFileCompleted(CompletedHandler handler) {
    downloadFileCompleted_.push_back(std::move(handler));
}

void WebClient::DownloadFile(const std::string& url, const std::filesystem::path& destination) {
    DownloadCompleted completed{url, destination, {}};
    std::filesystem::path source;
    if (FileUrlPath(url, source, completed.error)) {
        CopyWithinLimit(source, destination, completed.error);
    }
    // A copy, so a handler may subscribe another without pulling the list from under us.
    const std::vector<CompletedHandler> handlers = downloadFileCompleted_;
    for (const CompletedHandler& handler : handlers) {
        handler(*this, completed);
    }
}

}  // namespace quiver::engine
