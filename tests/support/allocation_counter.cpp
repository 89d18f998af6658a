#include "support/allocation_counter.h"

#include <execinfo.h>
#include <unistd.h>
#include <cerrno>
#include <cstddef>
#include <cstdlib>
#include <new>

// Every allocation is counted where it ends up, in the C allocator: its entry points are
// replaced here, or under AddressSanitizer, whose allocator owns them, it reports each
// allocation to a hook. Operator new is replaced as well, on top of malloc, to count what C++
// code asks for apart from what C libraries do.

namespace {

// Plain thread-locals of the executable: reading them needs no allocation and no set-up.
thread_local int gCounting = 0;
thread_local std::uint64_t gAllocations = 0;
thread_local std::uint64_t gNews = 0;

thread_local bool gInside = false;
void Note() {
    if (gCounting > 0) {
        ++gAllocations;
        if (!gInside && getenv("PF_TRACE")) {
            gInside = true;
            void* frames[24];
            int n = backtrace(frames, 24);
            backtrace_symbols_fd(frames, n, 2);
            write(2, "----\n", 5);
            gInside = false;
        }
    }
}

void NoteNew() {
    if (gCounting > 0) {
        ++gNews;
    }
}

void* Allocate(std::size_t size) {
    NoteNew();
    if (void* memory = std::malloc(size == 0 ? 1 : size)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* AllocateAligned(std::size_t size, std::align_val_t alignment) {
    NoteNew();
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + align - 1) / align * align;
    if (void* memory = std::aligned_alloc(align, rounded == 0 ? align : rounded)) {
        return memory;
    }
    throw std::bad_alloc();
}

void* AllocateOrNull(std::size_t size) noexcept {
    NoteNew();
    return std::malloc(size == 0 ? 1 : size);
}

void* AllocateAlignedOrNull(std::size_t size, std::align_val_t alignment) noexcept {
    NoteNew();
    const auto align = static_cast<std::size_t>(alignment);
    const std::size_t rounded = (size + align - 1) / align * align;
    return std::aligned_alloc(align, rounded == 0 ? align : rounded);
}

}  // namespace

// Every form of new and delete is replaced, the nothrow ones too: the standard library
// (stable_sort's buffer) allocates with those, and a form left to the default would pair its
// allocation with our free or the other way round.
void* operator new(std::size_t size) {
    return Allocate(size);
}
void* operator new[](std::size_t size) {
    return Allocate(size);
}
void* operator new(std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment) {
    return AllocateAligned(size, alignment);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return AllocateOrNull(size);
}
void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAlignedOrNull(size, alignment);
}
void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept {
    return AllocateAlignedOrNull(size, alignment);
}
void operator delete(void* memory) noexcept {
    std::free(memory);
}
void operator delete[](void* memory) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::size_t, std::align_val_t) noexcept {
    std::free(memory);
}

void operator delete(void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete(void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}
void operator delete[](void* memory, std::align_val_t, const std::nothrow_t&) noexcept {
    std::free(memory);
}

#if defined(__SANITIZE_ADDRESS__)

// The sanitizer runtime's hook, declared here: GCC installs no header for it.
extern "C" int __sanitizer_install_malloc_and_free_hooks(
    void (*onAllocate)(const volatile void* memory, std::size_t size),
    void (*onFree)(const volatile void* memory));

namespace {

void OnAllocate(const volatile void*, std::size_t) {
    Note();
}

void OnFree(const volatile void*) {}

const int gHooked = __sanitizer_install_malloc_and_free_hooks(OnAllocate, OnFree);

}  // namespace

#else

// glibc's own allocator under its exported names; memory from them goes back through free.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* memory, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void* __libc_valloc(std::size_t size);
void* __libc_pvalloc(std::size_t size);
}

namespace {

bool IsPowerOfTwo(std::size_t value) {
    return value != 0 && (value & (value - 1)) == 0;
}

}  // namespace

extern "C" {

void* malloc(std::size_t size) noexcept {
    Note();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size) noexcept {
    Note();
    return __libc_calloc(count, size);
}

void* realloc(void* memory, std::size_t size) noexcept {
    Note();
    return __libc_realloc(memory, size);
}

void* reallocarray(void* memory, std::size_t count, std::size_t size) noexcept {
    Note();
    std::size_t bytes = 0;
    if (__builtin_mul_overflow(count, size, &bytes)) {
        errno = ENOMEM;
        return nullptr;
    }
    return __libc_realloc(memory, bytes);
}

void* aligned_alloc(std::size_t alignment, std::size_t size) noexcept {
    Note();
    if (!IsPowerOfTwo(alignment)) {
        errno = EINVAL;
        return nullptr;
    }
    return __libc_memalign(alignment, size);
}

void* memalign(std::size_t alignment, std::size_t size) noexcept {
    Note();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** memory, std::size_t alignment, std::size_t size) noexcept {
    Note();
    if (!IsPowerOfTwo(alignment) || alignment % sizeof(void*) != 0) {
        return EINVAL;
    }
    void* result = __libc_memalign(alignment, size);
    if (result == nullptr) {
        return ENOMEM;
    }
    *memory = result;
    return 0;
}

void* valloc(std::size_t size) noexcept {
    Note();
    return __libc_valloc(size);
}

void* pvalloc(std::size_t size) noexcept {
    Note();
    return __libc_pvalloc(size);
}

}  // extern "C"

#endif

namespace quiver::testing {

AllocationCounter::AllocationCounter() {
    gAllocations = 0;
    gNews = 0;
    ++gCounting;
}

AllocationCounter::~AllocationCounter() {
    --gCounting;
}

std::uint64_t AllocationCounter::count() const {
    return gAllocations;
}

std::uint64_t AllocationCounter::NewCount() const {
    return gNews;
}

}  // namespace quiver::testing
