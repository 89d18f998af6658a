/*
 * Puts a SQLite file layer in front of the platform's default one and refuses writes on demand.
 * The constructor registers the layer as the default, so later opens reach Open, which places the
 * real layer's file behind a small header and installs kMethods. Calls on an open file then pass
 * through that header to the real file, with Write and FileControl asking Refuse first. One static
 * Disk holds the real layer, the full switch and the refusal count, so files opened through the
 * layer fill up together.
 */
#include "support/faulty_disk.h"

#include <cstdlib>

#include <sqlite3.h>

namespace quiver::testing {
namespace {

// SQLite keeps a pointer to `vfs` while it is registered, so this object must stay at one address.
// `real` has to be set before any forwarding function runs.
struct Disk {
    sqlite3_vfs* real = nullptr;
    sqlite3_vfs vfs{};
    bool full = false;
    int refused = 0;
};

Disk& TheDisk() {
    static Disk disk;
    return disk;
}

// Our file is a header followed by the real layer's file.
struct FaultyFile {
    // Must stay the first member: SQLite holds only a sqlite3_file pointer, and Real casts it back
    // to the whole header.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* file) {
    return reinterpret_cast<FaultyFile*>(file)->real;
}

// Asks and counts in one step, so call it once per attempted write. With the disk full, one size
// hint and two writes bring `refused` to 3; after MakeRoom the count stays at 3 and calls return
// false.
bool Refuse() {
    Disk& disk = TheDisk();
    disk.refused += disk.full ? 1 : 0;
    return disk.full;
}

int Close(sqlite3_file* file) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xClose(real);
}
int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xRead(real, buffer, amount, offset);
}
int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset) {
    sqlite3_file* real = Real(file);
    // A refused write never reaches the real file, so its contents stay as they were.
    return Refuse() ? SQLITE_FULL : real->pMethods->xWrite(real, buffer, amount, offset);
}
int Truncate(sqlite3_file* file, sqlite3_int64 size) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xTruncate(real, size);
}
int Sync(sqlite3_file* file, int flags) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xSync(real, flags);
}
int FileSize(sqlite3_file* file, sqlite3_int64* size) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xFileSize(real, size);
}
int Lock(sqlite3_file* file, int level) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xLock(real, level);
}
int Unlock(sqlite3_file* file, int level) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xUnlock(real, level);
}
int CheckReservedLock(sqlite3_file* file, int* out) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xCheckReservedLock(real, out);
}
int FileControl(sqlite3_file* file, int op, void* arg) {
    sqlite3_file* real = Real(file);
    // Growing a file ahead of its writes is a write too.
    if (op == SQLITE_FCNTL_SIZE_HINT && Refuse()) {
        return SQLITE_FULL;
    }
    return real->pMethods->xFileControl(real, op, arg);
}
int SectorSize(sqlite3_file* file) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xSectorSize(real);
}
int DeviceCharacteristics(sqlite3_file* file) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xDeviceCharacteristics(real);
}
int ShmMap(sqlite3_file* file, int region, int size, int extend, void volatile** out) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xShmMap(real, region, size, extend, out);
}
int ShmLock(sqlite3_file* file, int offset, int n, int flags) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xShmLock(real, offset, n, flags);
}
void ShmBarrier(sqlite3_file* file) {
    sqlite3_file* real = Real(file);
    real->pMethods->xShmBarrier(real);
}
int ShmUnmap(sqlite3_file* file, int deleteFlag) {
    sqlite3_file* real = Real(file);
    return real->pMethods->xShmUnmap(real, deleteFlag);
}

// Version 2: no memory-mapped reads, so every write goes through Write.
constexpr sqlite3_io_methods kMethods = {
    2,
    &Close,
    &Read,
    &Write,
    &Truncate,
    &Sync,
    &FileSize,
    &Lock,
    &Unlock,
    &CheckReservedLock,
    &FileControl,
    &SectorSize,
    &DeviceCharacteristics,
    &ShmMap,
    &ShmLock,
    &ShmBarrier,
    &ShmUnmap,
    nullptr,
    nullptr,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    Disk& disk = TheDisk();
    auto* faulty = reinterpret_cast<FaultyFile*>(file);
    // Cleared first so that a failed open leaves no method table behind, which tells SQLite there
    // is nothing to close.
    faulty->base.pMethods = nullptr;
    // The real file starts right after the header, in the extra space that szOsFile asks SQLite to
    // allocate.
    faulty->real = reinterpret_cast<sqlite3_file*>(faulty + 1);
    const int code = disk.real->xOpen(disk.real, name, faulty->real, flags, outFlags);
    // SQLite calls xClose whenever pMethods is set, even after a failed open. Following the real
    // file's state, not `code`, gets the real file closed exactly when it needs it.
    if (faulty->real->pMethods != nullptr) {
        faulty->base.pMethods = &kMethods;
    }
    return code;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    return TheDisk().real->xDelete(TheDisk().real, name, syncDir);
}
int Access(sqlite3_vfs*, const char* name, int flags, int* out) {
    return TheDisk().real->xAccess(TheDisk().real, name, flags, out);
}
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return TheDisk().real->xFullPathname(TheDisk().real, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) {
    return TheDisk().real->xRandomness(TheDisk().real, size, out);
}
int Sleep(sqlite3_vfs*, int microseconds) {
    return TheDisk().real->xSleep(TheDisk().real, microseconds);
}
int CurrentTime(sqlite3_vfs*, double* out) {
    return TheDisk().real->xCurrentTime(TheDisk().real, out);
}
int GetLastError(sqlite3_vfs*, int size, char* out) {
    return TheDisk().real->xGetLastError(TheDisk().real, size, out);
}
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return TheDisk().real->xCurrentTimeInt64(TheDisk().real, out);
}

}  // namespace

FaultyDisk::FaultyDisk() {
    Disk& disk = TheDisk();
    // Must run before the registration below, while the default is still the real layer. A second
    // live instance would find this layer here and forward to itself without end.
    disk.real = sqlite3_vfs_find(nullptr);
    disk.full = false;
    disk.refused = 0;
    disk.vfs = sqlite3_vfs{};
    disk.vfs.iVersion = 2;
    // Room for both parts of a file. With 8-byte pointers the header takes 16 bytes, so a real
    // size of 120 gives 136.
    disk.vfs.szOsFile = static_cast<int>(sizeof(FaultyFile)) + disk.real->szOsFile;
    disk.vfs.mxPathname = disk.real->mxPathname;
    disk.vfs.zName = "quiver-faulty-disk";
    disk.vfs.xOpen = &Open;
    disk.vfs.xDelete = &Delete;
    disk.vfs.xAccess = &Access;
    disk.vfs.xFullPathname = &FullPathname;
    disk.vfs.xRandomness = &Randomness;
    disk.vfs.xSleep = &Sleep;
    disk.vfs.xCurrentTime = &CurrentTime;
    disk.vfs.xGetLastError = &GetLastError;
    disk.vfs.xCurrentTimeInt64 = &CurrentTimeInt64;
    // The 1 makes this layer the default. A test must not go on against the ordinary disk
    // unnoticed, so failure ends the process.
    if (sqlite3_vfs_register(&disk.vfs, 1) != SQLITE_OK) {
        std::abort();
    }
}

FaultyDisk::~FaultyDisk() {
    Disk& disk = TheDisk();
    sqlite3_vfs_unregister(&disk.vfs);
    // Registering the real layer again with 1 makes it the default once more. The refusal count is
    // left alone until the next constructor zeroes it.
    sqlite3_vfs_register(disk.real, 1);
    disk.full = false;
}

void FaultyDisk::Fill() {
    TheDisk().full = true;
}

void FaultyDisk::MakeRoom() {
    TheDisk().full = false;
}

int FaultyDisk::refusedWrites() const {
    return TheDisk().refused;
}

}  // namespace quiver::testing
