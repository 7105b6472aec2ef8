#pragma once
// A fixed set of threads that run one job at a time: each worker calls the job with its
// own number, and the calling thread waits until every worker has returned, waking
// at short intervals for whatever it must do meanwhile (a progress report).
#include <functional>

struct WorkerPool;

// Up to `workers` threads (fewer when the system refuses more threads or the memory
// for them; at least one is asked for). Null when not even one thread could be started.
WorkerPool* createWorkerPool(unsigned workers);

// Threads the pool has.
unsigned workerCount(const WorkerPool& pool);

// Runs job(worker) on every worker, worker = 0 .. workerCount - 1, and returns when all
// have returned. whileWaiting (may be empty) runs on the calling thread every few
// milliseconds meanwhile.
void runWorkerPool(WorkerPool& pool, const std::function<void(unsigned worker)>& job,
                   const std::function<void()>& whileWaiting);

// Stops and joins the threads. Accepts null.
void destroyWorkerPool(WorkerPool* pool);
