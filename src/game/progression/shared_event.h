#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace quiver::game {

/// A list of subscribers that any thread may join or leave while the main thread raises the
/// event. Each change builds a new list and swaps it in with a compare-and-swap, retried until
/// no other change came in between; raising reads one list and never blocks.
template <typename... Args>
class SharedEvent {
  public:
    using Callback = std::function<void(Args...)>;
    using Token = std::uint64_t;

    /// Adds `callback`; the token takes it off again.
    Token Subscribe(Callback callback) {
        const Token token = nextToken_.fetch_add(1) + 1;
        Update([&](List& list) { list.push_back({token, callback}); });
        return token;
    }
    /// Removes the subscriber of `token`; an unknown token changes nothing.
    void Unsubscribe(Token token) {
        Update([token](List& list) {
            std::erase_if(list, [token](const Entry& e) { return e.token == token; });
        });
    }
    bool HasSubscribers() const {
        const auto list = list_.load();
        return list != nullptr && !list->empty();
    }
    /// Calls every subscriber of the list as it stands now, in the order they joined.
    void Raise(Args... args) const {
        const auto list = list_.load();
        if (list == nullptr) {
            return;
        }
        for (const Entry& entry : *list) {
            entry.callback(args...);
        }
    }
    void Clear() { list_.store(nullptr); }

  private:
    struct Entry {
        Token token;
        Callback callback;
    };
    using List = std::vector<Entry>;

    template <typename Change>
    void Update(Change change) {
        std::shared_ptr<const List> current = list_.load();
        std::shared_ptr<const List> next;
        do {
            auto changed =
                current != nullptr ? std::make_shared<List>(*current) : std::make_shared<List>();
            change(*changed);
            next = std::move(changed);
        } while (!list_.compare_exchange_weak(current, next));
    }

    std::atomic<std::shared_ptr<const List>> list_;
    std::atomic<Token> nextToken_{0};
};

}  // namespace quiver::game
