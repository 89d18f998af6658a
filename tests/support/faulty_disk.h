#pragma once

namespace quiver::testing {

/// A disk that can be made full on demand, under SQLite: while an instance lives, every
/// database opened afterwards goes through it (it is SQLite's default file layer), and while
/// `Fill` holds, each write or growth of a file fails as a full disk does (SQLITE_FULL).
/// Reads and everything else reach the real disk. One instance at a time.
class FaultyDisk {
  public:
    FaultyDisk();
    ~FaultyDisk();
    FaultyDisk(const FaultyDisk&) = delete;
    FaultyDisk& operator=(const FaultyDisk&) = delete;

    void Fill();
    void MakeRoom();
    /// How many writes were refused since the disk was made.
    int refusedWrites() const;
};

}  // namespace quiver::testing
