// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once
// Hand-over of calls from worker threads to one owner thread.
//
// The owner thread is the one that runs the simulation loop and owns the
// objects the calls touch (in the GUI the Qt UI thread). A worker thread
// queues a call with InvokeSync and blocks until the owner has run it; the
// owner runs what is queued whenever it calls Drain (or RunPending /
// WaitAndRun). Calls run one at a time, in the order they were queued.
//
// Driving it:
//  - GUI: SetWakeUp with a hook that posts the UI thread an event (for Qt,
//    QMetaObject::invokeMethod(obj, [&q]{ q.Drain(); }, Qt::QueuedConnection));
//    the event handler calls Drain, between the run driver's turns.
//  - Headless: the loop calls Drain where the GUI would process its pending
//    events, or WaitAndRun when it has nothing else to do but wait for one.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>

namespace jaderna {

class CallQueue {
public:
    // The constructing thread becomes the owner thread.
    CallQueue();
    ~CallQueue();
    CallQueue(const CallQueue&) = delete;
    CallQueue& operator=(const CallQueue&) = delete;

    // Makes the calling thread the owner thread (for a loop that is created
    // on one thread and run on another).
    void BindToCurrentThread();
    bool IsOwnerThread() const;

    // Runs fn on the owner thread and waits for it.
    //  - On the owner thread itself fn runs at once, here; its exception
    //    reaches the caller.
    //  - From any other thread fn is queued, the wake-up hook is called and
    //    the caller blocks. Returns true once fn has run. Returns false when
    //    fn has not started within timeout or before stop is requested; fn
    //    is then withdrawn and never runs. A call the owner has already
    //    started is waited for past the timeout; only a stop request ends
    //    that wait early (so that an owner which stops the worker from inside
    //    fn does not deadlock), and then true is returned while fn is still
    //    finishing on the owner thread.
    //    An exception thrown by a queued fn is raised on the owner thread,
    //    out of Drain / RunPending / WaitAndRun; the caller of InvokeSync
    //    still gets true.
    bool InvokeSync(std::function<void()> fn, std::chrono::milliseconds timeout,
                    std::stop_token stop = {});

    // Owner thread: runs every call queued before this call began and
    // returns how many ran. Calls queued meanwhile wait for the next round.
    // If a call throws, the exception leaves here after that call has been
    // marked done; the calls after it stay queued and the wake-up hook is
    // called again for them.
    std::size_t RunPending();
    void Drain() { RunPending(); }
    // Owner thread: waits up to maxWait for something to be queued, then
    // runs what is pending. Returns how many calls ran.
    std::size_t WaitAndRun(std::chrono::milliseconds maxWait);

    // Number of calls waiting for the owner thread.
    std::size_t PendingCount() const;

    // Called (on the queuing thread, with no lock held) each time a call is
    // queued. Must be thread-safe and must not block; it only tells the
    // owner thread to call Drain soon.
    void SetWakeUp(std::function<void()> hook);

private:
    struct Call;

    void CallWakeUp();

    mutable std::mutex fMutex;
    std::condition_variable_any fChanged;   // a call queued, started or done
    std::deque<std::shared_ptr<Call>> fQueue;
    std::function<void()> fWakeUp;
    std::thread::id fOwner;
};

} // namespace jaderna
