/*
 * Maps in-memory pictures to GL textures through a small list searched linearly. Get uploads a
 * picture on first sight and again when its version or size differs from what the entry recorded.
 * Entries hold weak pointers, so the cache never keeps a picture alive; DropUnused has to be
 * called to free the textures of those that are gone.
 */
#include "engine/render/gl/gl_texture_cache.h"

#include <algorithm>

#include "engine/core/texture.h"

namespace quiver::engine {

GlTextureCache::GlTextureCache() {
    entries_.reserve(16);
}

GlTextureCache::~GlTextureCache() {
    for (const Entry& entry : entries_) {
        glDeleteTextures(1, &entry.id);
    }
}

GLuint GlTextureCache::Get(const std::shared_ptr<const Texture>& texture) {
    // Too few pixels would make GL read past the vector: a 2 x 3 picture needs 24 bytes.
    if (texture == nullptr || texture->Empty() ||
        texture->pixels.size() < static_cast<std::size_t>(texture->width) *
                                     static_cast<std::size_t>(texture->height) * 4) {
        return 0;
    }
    auto found = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& entry) {
        // The address alone is not enough, as a new picture may be allocated where a dead one
        // stood; an expired entry must not match it.
        return entry.key == texture.get() && !entry.source.expired();
    });
    if (found == entries_.end()) {
        Entry entry;
        entry.source = texture;
        entry.key = texture.get();
        glGenTextures(1, &entry.id);
        // A new entry has size 0 x 0, so Upload takes the allocating branch.
        Upload(entry, *texture);
        entries_.push_back(entry);
        return entry.id;
    }
    if (found->version != texture->version || found->width != texture->width ||
        found->height != texture->height) {
        Upload(*found, *texture);
    }
    return found->id;
}

void GlTextureCache::Upload(Entry& entry, const Texture& texture) {
    glBindTexture(GL_TEXTURE_2D, entry.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Storage is allocated only on a size change; otherwise the pixels are overwritten in place.
    if (entry.width != texture.width || entry.height != texture.height) {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width, texture.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, texture.pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    } else {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, texture.width, texture.height, GL_RGBA,
                        GL_UNSIGNED_BYTE, texture.pixels.data());
    }
    entry.width = texture.width;
    entry.height = texture.height;
    entry.version = texture.version;
}

void GlTextureCache::DropUnused() {
    // Deletes the GL texture as a side effect, which works because remove_if tests each entry
    // exactly once.
    const auto unused = [](const Entry& entry) {
        if (!entry.source.expired()) {
            return false;
        }
        glDeleteTextures(1, &entry.id);
        return true;
    };
    entries_.erase(std::remove_if(entries_.begin(), entries_.end(), unused), entries_.end());
}

}  // namespace quiver::engine
