/*
 * Threads started once sleep until a call hands them a job through fields guarded by one mutex.
 * The caller publishes the job, the count of workers still busy and a new generation, then wakes
 * them; each worker runs the job outside the lock and counts itself off, and at zero the caller
 * returns. Jobs must be run one at a time, and none may be in progress when the pool is destroyed.
 */
#include "stats/worker_pool.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

struct WorkerPool {
    std::mutex mutex;
    std::condition_variable start;
    std::condition_variable finished;
    const std::function<void(unsigned)>* job = nullptr;
    unsigned long generation = 0;  // one per job, so a worker never runs a job twice
    unsigned running = 0;
    bool stopping = false;
    std::vector<std::thread> threads;
};

namespace {
void workerLoop(WorkerPool& pool, unsigned worker) {
    unsigned long seen = 0;
    for (;;) {
        const std::function<void(unsigned)>* job = nullptr;
        {
            std::unique_lock lock(pool.mutex);
            // A thread that starts late misses the notification but still finds generation 1
            // against its seen 0, and takes the job.
            pool.start.wait(lock, [&] { return pool.stopping || pool.generation != seen; });
            if (pool.stopping) return;
            seen = pool.generation;
            job = pool.job;
        }
        (*job)(worker);
        {
            std::lock_guard lock(pool.mutex);
            --pool.running;
        }
        pool.finished.notify_all();
    }
}
}  // namespace

WorkerPool* createWorkerPool(unsigned workers) {
    auto* pool = new (std::nothrow) WorkerPool;
    if (!pool) return nullptr;
    // Ending at the first failure keeps worker numbers contiguous: if the third start fails,
    // workers 0 and 1 remain.
    for (unsigned i = 0; i < std::max(workers, 1u); ++i) {
        try {
            pool->threads.emplace_back(workerLoop, std::ref(*pool), i);
        } catch (const std::system_error&) {
            break;  // fewer workers do the same work
        } catch (const std::bad_alloc&) {
            break;
        }
    }
    if (pool->threads.empty()) {
        delete pool;
        return nullptr;
    }
    return pool;
}

unsigned workerCount(const WorkerPool& pool) {
    return unsigned(pool.threads.size());
}

void runWorkerPool(WorkerPool& pool, const std::function<void(unsigned)>& job,
                   const std::function<void()>& whileWaiting) {
    std::unique_lock lock(pool.mutex);
    pool.job = &job;
    pool.running = unsigned(pool.threads.size());
    ++pool.generation;
    pool.start.notify_all();
    while (pool.running > 0) {
        pool.finished.wait_for(lock, std::chrono::milliseconds(20));
        if (!whileWaiting || pool.running == 0) continue;
        // Workers need the mutex to count themselves off, so it is not held during the callback.
        lock.unlock();
        whileWaiting();
        lock.lock();
    }
    pool.job = nullptr;
}

void destroyWorkerPool(WorkerPool* pool) {
    if (!pool) return;
    {
        std::lock_guard lock(pool->mutex);
        pool->stopping = true;
    }
    pool->start.notify_all();
    for (std::thread& thread : pool->threads) thread.join();
    delete pool;
}
