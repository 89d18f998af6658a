#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace quiver::engine {

/// The clips a program can play, by name. Audio sources name their clip; the library is filled
/// at start-up.
class ClipLibrary {
  public:
    static ClipLibrary& Global();

    /// Registers the clip under its name, replacing any clip of that name. Sounds already
    /// playing keep the clip they started with.
    void Add(AudioClip clip);
    /// The clip of that name, or null.
    std::shared_ptr<const AudioClip> Find(std::string_view name) const;
    bool Contains(std::string_view name) const { return Find(name) != nullptr; }
    std::vector<std::string> Names() const;
    void Clear() { clips_.clear(); }

  private:
    std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> clips_;
};

}  // namespace quiver::engine
