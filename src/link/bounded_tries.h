#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

// Runs `attempt(i)` for i = 0 ... count-1, each on a thread of its own, and waits at most
// `limitMs` for them. Some serial drivers hang in open or close: a try that has not ended
// by then is given up (an empty entry) and ends in the background on its own.
template <typename Result>
std::vector<std::optional<Result>> RunBoundedTries(size_t count,
                                                   std::function<Result(size_t)> attempt,
                                                   int limitMs) {
    // Shared with the threads, so that one that outlives the wait still has its place.
    struct Shared {
        std::mutex mutex;
        std::condition_variable ended;
        std::vector<std::optional<Result>> results;
        std::vector<bool> done;
        size_t pending = 0;
    };
    auto shared = std::make_shared<Shared>();
    shared->results.resize(count);
    shared->done.resize(count);
    shared->pending = count;
    std::vector<std::thread> threads;
    for (size_t i = 0; i < count; ++i) {
        threads.emplace_back([shared, i, attempt] {
            Result result = attempt(i);
            const std::lock_guard<std::mutex> lock(shared->mutex);
            shared->results[i] = std::move(result);
            shared->done[i] = true;
            --shared->pending;
            shared->ended.notify_all();
        });
    }
    std::unique_lock<std::mutex> lock(shared->mutex);
    shared->ended.wait_for(lock, std::chrono::milliseconds(limitMs),
                           [&] { return shared->pending == 0; });
    const std::vector<bool> done = shared->done;
    std::vector<std::optional<Result>> results = shared->results;
    lock.unlock();
    // The threads that have their result are joined: only those still caught in a
    // driver are left to end by themselves. (Letting go of a thread while it ends is
    // what the Windows thread library does not survive.)
    for (size_t i = 0; i < count; ++i) {
        if (done[i])
            threads[i].join();
        else
            threads[i].detach();
    }
    return results;
}
