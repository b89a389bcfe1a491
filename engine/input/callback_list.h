/*
 * Keeps a list of callbacks under integer handles and calls them in turn. Removal first marks an
 * entry with handle 0; Compact erases marked entries once no Invoke is running, so indexes stay
 * valid during nested calls.
 */
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// Subscribers called in subscription order; removal is safe while calling.
template <class... Args>
class CallbackList {
public:
    using Callback = std::function<void(Args...)>;
    /// Returns a handle for Remove.
    int Add(Callback callback) {
        entries_.push_back({nextHandle_, std::move(callback)});
        return nextHandle_++;
    }
    // An unknown handle changes nothing. During a call the callback object stays in place, so a
    // subscriber may remove itself while it runs.
    void Remove(int handle) {
        for (auto& e : entries_)
            if (e.handle == handle) e.handle = 0;
        if (depth_ == 0) Compact();
    }
    void Invoke(Args... args) {
        ++depth_;
        for (std::size_t i = 0; i < entries_.size(); ++i)
            if (entries_[i].handle != 0) entries_[i].callback(args...);
        // Only the outermost Invoke compacts; an inner one would shift entries under the outer
        // loop.
        if (--depth_ == 0) Compact();
    }
    bool Empty() const { return entries_.empty(); }

private:
    struct Entry {
        int handle;
        Callback callback;
    };
    void Compact() {
        std::erase_if(entries_, [](const Entry& e) { return e.handle == 0; });
    }
    std::vector<Entry> entries_;
    // Starts at 1 because 0 marks a removed entry.
    int nextHandle_ = 1;
    int depth_ = 0;
};

}  // namespace engine
