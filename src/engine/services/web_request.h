#pragma once

#include <memory>
#include <string>

#include "engine/core/texture.h"

namespace quiver::engine {

/// A download of a picture. Frame tasks wait on it:
///
///     WebRequest request = WebRequest::GetTexture(url);
///     co_await WaitUntil{[&] { return request.Done(); }};
///     if (request.Succeeded()) Use(request.texture());
///
/// This build reads file:// URLs from disk (PNG or binary PPM); every other scheme fails with
/// an error text.
class WebRequest {
  public:
    static WebRequest GetTexture(std::string url);

    const std::string& url() const { return url_; }
    /// The request has finished, with or without error.
    bool Done() const { return done_; }
    /// Finished without error; texture() holds the picture.
    bool Succeeded() const { return done_ && error_.empty(); }
    /// Why the request failed; empty while running and on success.
    const std::string& error() const { return error_; }
    /// The downloaded picture; null unless Succeeded().
    const std::shared_ptr<const Texture>& texture() const { return texture_; }

  private:
    explicit WebRequest(std::string url) : url_(std::move(url)) {}
    void Fetch();

    std::string url_;
    bool done_ = false;
    std::string error_;
    std::shared_ptr<const Texture> texture_;
};

}  // namespace quiver::engine
