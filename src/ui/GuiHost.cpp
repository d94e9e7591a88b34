// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/GuiHost.h"

#include "core/jestring.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMessageBox>
#include <QTimer>

namespace jaderna {

namespace {
constexpr int kIdNazev = 7; // "Jaderná elektrárna"
} // namespace

GuiHost::GuiHost(QObject* parent) : QObject(parent) {}

void GuiHost::ProcessMessages()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void GuiHost::WaitForEvents(std::chrono::milliseconds maxWait)
{
    // A precise single-shot timer guarantees the wake-up at the deadline.
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    wake.start(std::max<int>(0, static_cast<int>(maxWait.count())));
    QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

void GuiHost::WaitForMessages()
{
    if (terminating_)
        return;
    // The pause: wake up now and then even without events, so that a
    // closing application is noticed.
    WaitForEvents(std::chrono::milliseconds(500));
}

bool GuiHost::Terminating() const
{
    return terminating_ || QCoreApplication::closingDown();
}

void GuiHost::Sleep(std::uint32_t ms)
{
    if (!paced_) {
        ProcessMessages();
        return;
    }
    QElapsedTimer elapsed;
    elapsed.start();
    while (!Terminating()) {
        const qint64 remaining = static_cast<qint64>(ms) - elapsed.elapsed();
        if (remaining <= 0)
            break;
        WaitForEvents(std::chrono::milliseconds(remaining));
    }
}

void GuiHost::WarningBox(const std::string& text)
{
    QMessageBox::warning(warningParent_, QString::fromStdString(LangStr(0, kIdNazev)),
                         QString::fromStdString(text));
}

void GuiHost::RunStateChanged()
{
    if (OnRunStateChanged)
        OnRunStateChanged();
}

void GuiHost::SetTerminating()
{
    terminating_ = true;
}

} // namespace jaderna
