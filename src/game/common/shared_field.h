#pragma once

#include <concepts>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace quiver::game {

/// One shared (static) field of the game, listed when the program starts so that
/// `ResetSharedState` can put every one back without a hand-kept list. Declare a field through
/// `QUIVER_SHARED_FIELD` (play state: back to its first value on a reset) or `QUIVER_CONNECTION`
/// (a listener connected once at start-up: kept); nothing else lists one.
class SharedField {
  public:
    SharedField(const SharedField&) = delete;
    SharedField& operator=(const SharedField&) = delete;

    /// The field's name as declared ("GameManager::paused"; "nesting" for a file's own).
    std::string_view Name() const { return name_; }
    /// Whether a reset keeps the field (a connection) rather than restoring it.
    bool Kept() const { return kept_; }
    /// Puts the field back to its first value.
    virtual void Restore() const = 0;
    /// Whether the field holds its first value now.
    virtual bool AtFirstValue() const = 0;

    /// Every field listed so far, in the order the program started them.
    static std::span<const SharedField* const> All();
    /// Every field that is not kept back to its first value.
    static void RestoreAll();

  protected:
    SharedField(std::string_view name, bool kept);
    ~SharedField() = default;

  private:
    static std::vector<const SharedField*>& Listed();

    std::string_view name_;
    bool kept_;
};

/// The list entry of a field of type `T`: keeps a copy of the first value to restore, or, for
/// an event (which cannot be copied), clears its subscribers.
template <typename T>
class SharedFieldOf final : public SharedField {
  public:
    template <typename... First>
    SharedFieldOf(std::string_view name, bool kept, T& field, First&&... first)
        : SharedField(name, kept),
          field_(field),
          first_(MakeFirst(std::forward<First>(first)...)) {}

    void Restore() const override {
        if constexpr (kCopies) {
            field_ = first_;
        } else {
            field_.Clear();
        }
    }
    bool AtFirstValue() const override {
        if constexpr (kCopies) {
            return field_ == first_;
        } else {
            return !field_.HasSubscribers();
        }
    }

  private:
    static constexpr bool kCopies = std::is_copy_assignable_v<T>;
    struct NoCopy {};
    using First = std::conditional_t<kCopies, T, NoCopy>;

    template <typename... Args>
    static First MakeFirst(Args&&... args) {
        if constexpr (kCopies) {
            return T{std::forward<Args>(args)...};
        } else {
            return NoCopy{};
        }
    }

    T& field_;
    First first_;
};

}  // namespace quiver::game

#define QUIVER_SHARED_FIELD_JOIN(a, b) a##b
#define QUIVER_SHARED_FIELD_ENTRY(line) QUIVER_SHARED_FIELD_JOIN(sharedFieldEntry, line)

/// Defines the shared field `name` of `type`, initialised from the remaining arguments (none:
/// value-initialised), and lists it for `ResetSharedState`, which puts it back to that value.
/// Use it where the field is defined: `QUIVER_SHARED_FIELD(bool, GameManager::paused, true);`
#define QUIVER_SHARED_FIELD(type, name, ...)                                              \
    type name{__VA_ARGS__};                                                               \
    static const ::quiver::game::SharedFieldOf<type> QUIVER_SHARED_FIELD_ENTRY(__LINE__)( \
        #name, false, name __VA_OPT__(, ) __VA_ARGS__)

/// As `QUIVER_SHARED_FIELD`, for a listener that a higher folder connects once at start-up:
/// listed, but kept by `ResetSharedState`.
#define QUIVER_CONNECTION(type, name, ...)                                                \
    type name{__VA_ARGS__};                                                               \
    static const ::quiver::game::SharedFieldOf<type> QUIVER_SHARED_FIELD_ENTRY(__LINE__)( \
        #name, true, name __VA_OPT__(, ) __VA_ARGS__)
