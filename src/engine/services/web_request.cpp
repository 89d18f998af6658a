/*
 * Loads a picture in one blocking pass: URL to path, path to bytes, bytes to texture. GetTexture
 * runs Fetch before it returns, so the request it hands back is already done.
 */
#include "engine/services/web_request.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "engine/services/file_url.h"
#include "engine/services/image_decoder.h"

namespace quiver::engine {
namespace {

bool ReadFile(const std::filesystem::path& path, std::vector<std::uint8_t>& bytes,
              std::string& error) {
    if (!IsDownloadableFile(path, error)) {
        return false;
    }
    std::ifstream in(path, std::ios::binary);
    bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    if (in.bad()) {
        error = "cannot read file: " + path.string();
        return false;
    }
    return true;
}

}  // namespace

WebRequest WebRequest::GetTexture(std::string url) {
    WebRequest request(std::move(url));
    request.Fetch();
    return request;
}

void WebRequest::Fetch() {
    std::filesystem::path path;
    std::vector<std::uint8_t> bytes;
    auto texture = std::make_shared<Texture>();
    // The first step to fail ends the chain and leaves its reason in `error_`; `texture_` then
    // stays null. The texture is filled while still mutable and becomes shared and const only on
    // success.
    if (FileUrlPath(url_, path, error_) && ReadFile(path, bytes, error_) &&
        DecodeImage(bytes, *texture, error_)) {
        texture_ = std::move(texture);
    }
    done_ = true;
}

}  // namespace quiver::engine
