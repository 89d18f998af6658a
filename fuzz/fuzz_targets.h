#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace quiver::fuzz {

/// One reader that takes outside bytes, driven with arbitrary input. A target returns 0 for
/// every input it survives; a crash, a sanitizer report or a hang is the finding.
struct FuzzTarget {
    std::string_view name;  // also the folder of its corpus under fuzz/corpus
    int (*run)(const std::uint8_t* data, std::size_t size);
};

/// A scene file read by the loader, with every engine and game component type known.
int FuzzSceneLoader(const std::uint8_t* data, std::size_t size);
/// An input script parsed and its events queued frame by frame.
int FuzzInputScript(const std::uint8_t* data, std::size_t size);
/// A settings file opened as the store and read, listed and written.
int FuzzPrefs(const std::uint8_t* data, std::size_t size);

/// Every target, for the corpus replay and the libFuzzer programs.
std::span<const FuzzTarget> FuzzTargets();

}  // namespace quiver::fuzz
