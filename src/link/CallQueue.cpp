// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "link/CallQueue.h"

#include <algorithm>
#include <exception>
#include <utility>

namespace jaderna {

// One queued call. Shared by the queue and the waiting worker, so either side
// may give it up first. Its state changes only under CallQueue::fMutex.
struct CallQueue::Call {
    enum class State { Pending, Running, Done, Withdrawn };

    std::function<void()> fn;
    State state = State::Pending;
};

CallQueue::CallQueue() : fOwner(std::this_thread::get_id()) {}

CallQueue::~CallQueue() = default;

void CallQueue::BindToCurrentThread()
{
    std::lock_guard lock(fMutex);
    fOwner = std::this_thread::get_id();
}

bool CallQueue::IsOwnerThread() const
{
    std::lock_guard lock(fMutex);
    return fOwner == std::this_thread::get_id();
}

void CallQueue::SetWakeUp(std::function<void()> hook)
{
    std::lock_guard lock(fMutex);
    fWakeUp = std::move(hook);
}

void CallQueue::CallWakeUp()
{
    std::function<void()> hook;
    {
        std::lock_guard lock(fMutex);
        hook = fWakeUp;
    }
    if (hook)
        hook();
}

std::size_t CallQueue::PendingCount() const
{
    std::lock_guard lock(fMutex);
    return fQueue.size();
}

bool CallQueue::InvokeSync(std::function<void()> fn, std::chrono::milliseconds timeout,
                           std::stop_token stop)
{
    if (IsOwnerThread()) {
        fn();
        return true;
    }

    auto call = std::make_shared<Call>();
    call->fn = std::move(fn);
    {
        std::lock_guard lock(fMutex);
        fQueue.push_back(call);
    }
    fChanged.notify_all();   // an owner in WaitAndRun
    CallWakeUp();

    using State = Call::State;
    std::unique_lock lock(fMutex);
    const bool started = fChanged.wait_for(lock, stop, timeout,
                                           [&] { return call->state != State::Pending; });
    if (!started) {
        // Timed out or stopped before the owner took it: withdraw it, so
        // that nothing it captured is touched after we return. The owner may
        // already hold it in a batch of RunPending; the state tells it to
        // skip the call.
        call->state = State::Withdrawn;
        if (auto it = std::find(fQueue.begin(), fQueue.end(), call); it != fQueue.end())
            fQueue.erase(it);
        std::function<void()> captures = std::move(call->fn);
        lock.unlock();
        return false;   // captures are released here, outside the lock
    }
    // The owner has it; it finishes it. Wait for that unless told to stop.
    fChanged.wait(lock, stop, [&] { return call->state == State::Done; });
    return true;
}

std::size_t CallQueue::RunPending()
{
    using State = Call::State;
    std::deque<std::shared_ptr<Call>> batch;
    {
        std::lock_guard lock(fMutex);
        batch.swap(fQueue);
    }

    std::size_t ran = 0;
    while (!batch.empty()) {
        std::shared_ptr<Call> call = std::move(batch.front());
        batch.pop_front();
        {
            std::lock_guard lock(fMutex);
            if (call->state != State::Pending)
                continue;   // withdrawn by its worker meanwhile
            call->state = State::Running;
        }
        fChanged.notify_all();

        std::exception_ptr failure;
        try {
            call->fn();
        } catch (...) {
            failure = std::current_exception();
        }
        call->fn = nullptr;   // release captures on this thread
        ++ran;
        {
            std::lock_guard lock(fMutex);
            call->state = State::Done;
        }
        fChanged.notify_all();

        if (failure) {
            if (!batch.empty()) {
                // Put the rest back in front of anything queued meanwhile.
                {
                    std::lock_guard lock(fMutex);
                    std::erase_if(batch, [](const auto& c) { return c->state != State::Pending; });
                    fQueue.insert(fQueue.begin(), batch.begin(), batch.end());
                }
                CallWakeUp();
            }
            std::rethrow_exception(failure);
        }
    }
    return ran;
}

std::size_t CallQueue::WaitAndRun(std::chrono::milliseconds maxWait)
{
    {
        std::unique_lock lock(fMutex);
        fChanged.wait_for(lock, maxWait, [&] { return !fQueue.empty(); });
    }
    return RunPending();
}

} // namespace jaderna
