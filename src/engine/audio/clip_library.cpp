/*
 * Maps names to shared, immutable clips, so replacing or clearing an entry leaves a clip alive
 * while others hold it.
 */
#include "engine/audio/clip_library.h"

namespace quiver::engine {

ClipLibrary& ClipLibrary::Global() {
    static ClipLibrary library;
    return library;
}

void ClipLibrary::Add(AudioClip clip) {
    // Copied first: the right side below runs before the subscript and empties `clip`.
    std::string name = clip.name;
    clips_[std::move(name)] = std::make_shared<const AudioClip>(std::move(clip));
}

std::shared_ptr<const AudioClip> ClipLibrary::Find(std::string_view name) const {
    const auto found = clips_.find(name);
    return found != clips_.end() ? found->second : nullptr;
}

std::vector<std::string> ClipLibrary::Names() const {
    std::vector<std::string> names;
    names.reserve(clips_.size());
    for (const auto& [name, clip] : clips_) {
        names.push_back(name);
    }
    return names;
}

}  // namespace quiver::engine
