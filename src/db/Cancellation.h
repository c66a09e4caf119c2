#pragma once

#include <atomic>
#include <exception>

// Long statements (searches, index builds) can be stopped from another thread:
// the owner of the work sets a flag that the work reads between rows, and may
// also call sqlite3_interrupt on the work's connection to stop a running step
// at once (an interrupt that falls between two statements is lost, the flag
// is not).
using CancelFlag = std::atomic_bool;

// The work stopped because it was asked to; nothing of it is kept.
class OperationCancelled : public std::exception {
public:
    const char* what() const noexcept override { return "operation cancelled"; }
};

inline bool isCancelled(const CancelFlag* cancel)
{
    return cancel && cancel->load(std::memory_order_relaxed);
}

inline void throwIfCancelled(const CancelFlag* cancel)
{
    if (isCancelled(cancel))
        throw OperationCancelled();
}
