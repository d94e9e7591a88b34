// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "link/CallQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <stdexcept>
#include <stop_token>
#include <thread>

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

    ASSERT_TRUE(WaitUntil([&] { return q.PendingCount() == 1; }));
    EXPECT_FALSE(returned);                 // still waiting for the owner
    EXPECT_EQ(wakeUps, 1);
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

// Whatever the timing, true means "has run to the end" and false means
// "never runs", even when the owner takes the call close to the timeout and
// the call itself lasts longer than the timeout.
TEST(CallQueue, ResultAlwaysTellsWhetherTheCallRan)
{
    CallQueue q;
    for (int round = 0; round < 5; ++round) {
        std::atomic<bool> finished{false};
        std::atomic<bool> finishedAtReturn{false};
        std::atomic<bool> done{false};
        bool result = false;
        std::thread worker([&] {
            result = q.InvokeSync([&] {
                std::this_thread::sleep_for(60ms);   // outlasts the timeout
                finished = true;
            }, 20ms);
            finishedAtReturn = finished.load();
            done = true;
        });
        PumpUntil(q, [&] { return done.load(); });
        worker.join();
        q.RunPending();
        if (result)
            EXPECT_TRUE(finishedAtReturn);
        else
            EXPECT_FALSE(finished);
    }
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
    std::thread worker([&] {
        std::this_thread::sleep_for(20ms);
        q.InvokeSync([&] { ran = true; }, 60s);
    });
    std::size_t total = 0;
    while (total == 0)
        total += q.WaitAndRun(60s);         // a broken wait would sit here for a minute
    worker.join();
    EXPECT_EQ(total, 1u);
    EXPECT_TRUE(ran);
}
