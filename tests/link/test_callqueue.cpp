// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "link/CallQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <fstream>
#include <future>
#include <stdexcept>
#include <stop_token>
#include <string>
#include <thread>

#include <sys/types.h>
#include <unistd.h>

using jaderna::CallQueue;
using namespace std::chrono_literals;

namespace {

// Runs the queue on the calling (owner) thread until pred holds.
template <class Pred>
bool PumpUntil(CallQueue& q, Pred pred, std::chrono::milliseconds limit = 5s)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        q.WaitAndRun(10ms);
    }
    return true;
}

// Waits without running anything until pred holds.
template <class Pred>
bool WaitUntil(Pred pred, std::chrono::milliseconds limit = 5s)
{
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!pred()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Whether the thread `tid` of this process is asleep (blocked in the kernel,
// such as in a wait on a condition variable).
bool Asleep(pid_t tid)
{
    std::ifstream stat("/proc/self/task/" + std::to_string(tid) + "/stat");
    std::string line;
    std::getline(stat, line);
    // pid (comm) state ...: the name may hold blanks and parentheses.
    const auto end = line.rfind(')');
    return end != std::string::npos && end + 2 < line.size() && line[end + 2] == 'S';
}

} // namespace

TEST(CallQueue, OnTheOwnerThreadACallRunsAtOnce)
{
    CallQueue q;
    bool ran = false;
    EXPECT_TRUE(q.InvokeSync([&] { ran = true; }, 0ms));
    EXPECT_TRUE(ran);
    EXPECT_EQ(q.PendingCount(), 0u);
    EXPECT_THROW(q.InvokeSync([] { throw std::runtime_error("x"); }, 0ms), std::runtime_error);
}

TEST(CallQueue, CallFromWorkerRunsOnOwnerThreadAndWorkerWaitsForIt)
{
    CallQueue q;
    const auto owner = std::this_thread::get_id();
    std::atomic<int> wakeUps{0};
    std::thread::id wokenFrom;
    q.SetWakeUp([&] {
        wokenFrom = std::this_thread::get_id();
        ++wakeUps;
    });

    std::thread::id ranOn;
    int value = 0;
    std::atomic<bool> returned{false};
    bool result = false;
    std::thread worker([&] {
        result = q.InvokeSync([&] { ranOn = std::this_thread::get_id(); value = 42; }, 5s);
        // Visible here without any other synchronisation: the call is done.
        EXPECT_EQ(value, 42);
        returned = true;
    });
    const auto workerId = worker.get_id();

    // The worker queues the call, then wakes the owner up.
    ASSERT_TRUE(WaitUntil([&] { return q.PendingCount() == 1 && wakeUps == 1; }));
    EXPECT_FALSE(returned);                 // still waiting for the owner
    EXPECT_EQ(wokenFrom, workerId);
    EXPECT_EQ(q.RunPending(), 1u);
    worker.join();
    EXPECT_TRUE(result);
    EXPECT_EQ(ranOn, owner);
    EXPECT_EQ(q.PendingCount(), 0u);
}

TEST(CallQueue, CallNotTakenInTimeIsWithdrawnAndNeverRuns)
{
    CallQueue q;
    std::atomic<bool> ran{false};
    bool result = true;
    std::thread worker([&] { result = q.InvokeSync([&] { ran = true; }, 30ms); });
    worker.join();                          // the owner never drained
    EXPECT_FALSE(result);
    EXPECT_EQ(q.PendingCount(), 0u);
    EXPECT_EQ(q.RunPending(), 0u);
    EXPECT_FALSE(ran);
}

TEST(CallQueue, StopRequestWithdrawsAWaitingCall)
{
    CallQueue q;
    std::stop_source stop;
    std::atomic<bool> ran{false};
    std::promise<bool> result;
    std::thread worker([&] { result.set_value(q.InvokeSync([&] { ran = true; }, 60s, stop.get_token())); });
    ASSERT_TRUE(WaitUntil([&] { return q.PendingCount() == 1; }));
    stop.request_stop();
    worker.join();                          // long before the 60 s
    EXPECT_FALSE(result.get_future().get());
    EXPECT_EQ(q.RunPending(), 0u);
    EXPECT_FALSE(ran);
}

// True means "has run to the end", even when the call lasts longer than the
// timeout: a call the owner has started is waited for. The wake-up hook holds
// the worker until the owner has started the call, so that it is started
// before the worker's timeout (none at all) runs out.
TEST(CallQueue, ACallStartedInTimeIsWaitedForPastTheTimeout)
{
    CallQueue q;
    std::atomic<bool> started{false};
    q.SetWakeUp([&] { ASSERT_TRUE(WaitUntil([&] { return started.load(); })); });
    std::atomic<bool> returned{false};
    std::atomic<bool> finished{false};
    bool finishedAtReturn = false;
    bool result = false;
    std::thread worker([&] {
        result = q.InvokeSync([&] {
            started = true;
            // Far past the timeout: a worker that stopped waiting would
            // return meanwhile.
            EXPECT_FALSE(WaitUntil([&] { return returned.load(); }, 100ms));
            finished = true;
        }, 0ms);
        finishedAtReturn = finished.load();
        returned = true;
    });
    ASSERT_TRUE(PumpUntil(q, [&] { return returned.load(); }));
    worker.join();
    EXPECT_TRUE(result);
    EXPECT_TRUE(finishedAtReturn);
}

// False means "never runs", even when the owner has already taken the call
// into the batch it is running: the worker's timeout runs out while the owner
// is busy with the call before it.
TEST(CallQueue, ACallWithdrawnWhileTheOwnerHoldsItNeverRuns)
{
    CallQueue q;
    std::atomic<bool> firstStarted{false};
    std::atomic<bool> secondReturned{false};
    std::atomic<bool> secondRan{false};
    bool firstResult = false;
    bool secondResult = true;
    std::thread first([&] {
        firstResult = q.InvokeSync([&] {
            firstStarted = true;
            EXPECT_TRUE(WaitUntil([&] { return secondReturned.load(); }));
        }, 60s);
    });
    ASSERT_TRUE(WaitUntil([&] { return q.PendingCount() == 1; }));
    // The second worker starts its 20 ms only once the owner is inside the
    // first call, with the second in its batch.
    q.SetWakeUp([&] { ASSERT_TRUE(WaitUntil([&] { return firstStarted.load(); })); });
    std::thread second([&] {
        secondResult = q.InvokeSync([&] { secondRan = true; }, 20ms);
        secondReturned = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return q.PendingCount() == 2; }));
    EXPECT_EQ(q.RunPending(), 1u);
    first.join();
    second.join();
    EXPECT_TRUE(firstResult);
    EXPECT_FALSE(secondResult);
    EXPECT_FALSE(secondRan);
    EXPECT_EQ(q.PendingCount(), 0u);
    EXPECT_EQ(q.RunPending(), 0u);
}

// The owner stops and joins the worker from inside the worker's own call, as a
// port closed from one of its handlers does. Must not deadlock.
TEST(CallQueue, OwnerMayStopTheWorkerFromInsideItsCall)
{
    CallQueue q;
    std::stop_source stop;
    std::atomic<bool> workerDone{false};
    std::thread worker;
    worker = std::thread([&] {
        q.InvokeSync([&] {
            stop.request_stop();
            worker.join();                  // the worker must be able to leave
        }, 10s, stop.get_token());
        workerDone = true;
    });
    ASSERT_TRUE(WaitUntil([&] { return q.PendingCount() == 1; }));
    EXPECT_EQ(q.RunPending(), 1u);
    EXPECT_TRUE(workerDone);
    EXPECT_FALSE(worker.joinable());
}

TEST(CallQueue, ExceptionOfAQueuedCallIsRaisedOnTheOwnerThreadAndTheRestStillRuns)
{
    CallQueue q;
    std::atomic<int> wakeUps{0};
    q.SetWakeUp([&] { ++wakeUps; });
    bool thrownResult = false;
    bool otherResult = false;
    bool otherRan = false;
    std::thread a([&] { thrownResult = q.InvokeSync([] { throw std::runtime_error("boom"); }, 10s); });
    std::thread b([&] { otherResult = q.InvokeSync([&] { otherRan = true; }, 10s); });
    ASSERT_TRUE(WaitUntil([&] { return q.PendingCount() == 2; }));

    int exceptions = 0;
    for (int i = 0; i < 2 && q.PendingCount() > 0; ++i) {
        try {
            q.RunPending();
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ(e.what(), "boom");
            ++exceptions;
        }
    }
    a.join();
    b.join();
    EXPECT_EQ(exceptions, 1);
    EXPECT_TRUE(thrownResult);
    EXPECT_TRUE(otherResult);
    EXPECT_TRUE(otherRan);
    EXPECT_EQ(q.PendingCount(), 0u);
    EXPECT_GE(wakeUps, 2);
}

TEST(CallQueue, BoundOwnerThreadRunsCallsInline)
{
    CallQueue q;
    std::thread other([&] {
        q.BindToCurrentThread();
        EXPECT_TRUE(q.IsOwnerThread());
        bool ran = false;
        EXPECT_TRUE(q.InvokeSync([&] { ran = true; }, 0ms));
        EXPECT_TRUE(ran);
    });
    other.join();
    EXPECT_FALSE(q.IsOwnerThread());
}

TEST(CallQueue, WaitAndRunReturnsAsSoonAsACallIsQueued)
{
    CallQueue q;
    bool ran = false;
    const pid_t owner = ::gettid();
    std::atomic<bool> waiting{false};
    std::thread worker([&] {
        // Queued once the owner is asleep in its wait (nothing else puts it
        // to sleep once it is about to wait).
        EXPECT_TRUE(WaitUntil([&] { return waiting.load() && Asleep(owner); }));
        q.InvokeSync([&] { ran = true; }, 60s);
    });
    waiting = true;
    std::size_t total = 0;
    while (total == 0)
        total += q.WaitAndRun(60s);         // a broken wait would sit here for a minute
    worker.join();
    EXPECT_EQ(total, 1u);
    EXPECT_TRUE(ran);
}
