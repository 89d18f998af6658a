/*
 * Serves a download as a file copy and reports the result through handlers, all before
 * DownloadFile returns. Failures reach the handlers as text in `error`.
 */
#include "engine/services/web_client.h"

#include "engine/services/file_url.h"

namespace quiver::engine {
void WebClient::AddDownloadFileCompleted(CompletedHandler handler) {
    downloadFileCompleted_.push_back(std::move(handler));
}

void WebClient::DownloadFile(const std::string& url, const std::filesystem::path& destination) {
    DownloadCompleted completed{url, destination, {}};
    std::filesystem::path source;
    // The steps share one `error` and stop at the first failure, so its reason is the one
    // reported.
    if (FileUrlPath(url, source, completed.error) && IsDownloadableFile(source, completed.error)) {
        std::error_code code;
        // The error_code overload reports a failed copy in `code` instead of throwing, so the
        // handlers still run.
        std::filesystem::copy_file(source, destination,
                                   std::filesystem::copy_options::overwrite_existing, code);
        if (code) {
            completed.error = "cannot copy " + source.string() + ": " + code.message();
        }
    }
    // A copy, so a handler may subscribe another without pulling the list from under us.
    const std::vector<CompletedHandler> handlers = downloadFileCompleted_;
    for (const CompletedHandler& handler : handlers) {
        handler(*this, completed);
    }
}

}  // namespace quiver::engine
