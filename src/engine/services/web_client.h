#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace quiver::engine {

/// What a finished file download tells its subscribers.
struct DownloadCompleted {
    std::string url;
    std::filesystem::path destination;
    /// Empty when the file arrived.
    std::string error;
};

/// Downloads files and tells subscribers when each one is done. Like WebRequest, this build
/// serves file:// URLs only; others complete at once with an error.
class WebClient {
  public:
    using CompletedHandler = std::function<void(WebClient& sender, const DownloadCompleted&)>;

    void AddDownloadFileCompleted(CompletedHandler handler);
    /// Copies the file at `url` to `destination`, then notifies every subscriber.
    void DownloadFile(const std::string& url, const std::filesystem::path& destination);

  private:
    std::vector<CompletedHandler> downloadFileCompleted_;
};

}  // namespace quiver::engine
