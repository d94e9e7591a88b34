// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "ui/host/GuiHost.h"

#include "core/jestring.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace jaderna {

namespace {
constexpr int kIdNazev = 7; // "Jaderná elektrárna"
} // namespace

GuiHost::GuiHost(QObject* parent) : QObject(parent) {}

void GuiHost::ProcessMessages()
{
    // Without a handler installed the call does nothing, so the control step then has nothing
    // posted into it.
    if (OnProcessMessages)
        OnProcessMessages();
}

bool GuiHost::Terminating() const
{
    // Also true once Qt itself is shutting down, so a run ends at its next test even if
    // SetTerminating was never called.
    return terminating_ || QCoreApplication::closingDown();
}

void GuiHost::WarningBox(const std::string& text)
{
    auto* box = new QMessageBox(QMessageBox::Warning, QString::fromStdString(LangStr(0, kIdNazev)),
                                QString::fromStdString(text), QMessageBox::Ok, warningParent_);
    // Nothing keeps the pointer: the box frees itself when closed, and open() returns at once
    // instead of waiting for OK.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setObjectName(QStringLiteral("WarningBox"));
    box->open(); // window-modal, without an event loop of its own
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
