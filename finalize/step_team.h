// runInStep: a job worked through in phases by a few threads, the calling
// one among them, all in step.
//
// In each phase every worker does its share of the job; once all have
// done theirs, one of them runs the job's step between phases while the
// others wait, and the next phase starts. The job says how to share a
// phase out by the worker's number and the number of workers, so it is
// done the same on any number of threads, one included: when no further
// thread can be started, the calling thread does it all.
#pragma once

#include <barrier>
#include <cstddef>
#include <exception>
#include <latch>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>
#include <vector>

namespace zemlo {

// Runs job on up to `wanted` threads until its step between phases says
// to stop. The job has
//   void work(size_t phase, size_t worker, size_t workers): a worker's share;
//   bool between(size_t phase) noexcept: false ends the job.
// An exception thrown by a worker's share ends the job after that phase
// (between is not called) and is rethrown here once every thread is done.
template <typename Job>
void runInStep(Job& job, size_t wanted) {
  size_t workers = 1, phase = 0;
  bool done = false;
  std::mutex failureMutex;
  std::exception_ptr failure;
  const auto between = [&]() noexcept {
    done = failure || !job.between(phase);
    ++phase;
  };
  std::optional<std::barrier<decltype(between)>> barrier;
  const auto run = [&](size_t worker) {
    while (!done) {
      try {
        job.work(phase, worker, workers);
      } catch (...) {
        std::lock_guard lock(failureMutex);
        if (!failure) failure = std::current_exception();
      }
      barrier->arrive_and_wait();
    }
  };
  std::latch go(1);
  {
    std::vector<std::jthread> threads;
    try {
      threads.reserve(wanted > 1 ? wanted - 1 : 0);
      while (threads.size() + 1 < wanted) threads.emplace_back([&, worker = threads.size() + 1] {
        go.wait();
        if (barrier) run(worker);
      });
    } catch (const std::system_error&) {
      // No further thread to be had: those started share the work.
    }
    workers = threads.size() + 1;
    try {
      barrier.emplace(static_cast<std::ptrdiff_t>(workers), between);
    } catch (...) {
      go.count_down();
      throw;
    }
    go.count_down();
    run(0);
  }
  if (failure) std::rethrow_exception(failure);
}

}  // namespace zemlo
