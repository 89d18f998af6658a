#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/render/gl/gl_api.h"

namespace quiver::engine {

struct Texture;

/// GL copies of the UI's in-memory pictures, uploaded again only when a picture's version
/// changes and dropped once the picture itself is gone.
class GlTextureCache {
  public:
    GlTextureCache();
    ~GlTextureCache();
    GlTextureCache(const GlTextureCache&) = delete;
    GlTextureCache& operator=(const GlTextureCache&) = delete;

    /// The GL texture showing `texture`'s current pixels; 0 for an empty picture.
    GLuint Get(const std::shared_ptr<const Texture>& texture);
    /// Frees the copies of pictures nobody holds any more.
    void DropUnused();

  private:
    struct Entry {
        std::weak_ptr<const Texture> source;
        const Texture* key = nullptr;
        GLuint id = 0;
        std::uint64_t version = 0;
        int width = 0;
        int height = 0;
    };

    static void Upload(Entry& entry, const Texture& texture);

    std::vector<Entry> entries_;
};

}  // namespace quiver::engine
