// The line a process last finished a switch to, shared by the threads that serve its clients.
#pragma once
#include <atomic>
#include <cstddef>
#include <limits>
#include <optional>

namespace linepick {

// Kept in memory for the process's life only: among lines that share gateway and connection, the mark stands on the
// one switched to last. Lock-free, as the program's threads are the system's own.
class LastSwitchedLine {
public:
    std::optional<std::size_t> Get() const {
        const std::size_t index = index_.load();
        if (index == None) return std::nullopt;
        return index;
    }
    void Set(std::size_t index) { index_.store(index); }

private:
    static constexpr std::size_t None = std::numeric_limits<std::size_t>::max();
    std::atomic<std::size_t> index_{None};
};

}  // namespace linepick
