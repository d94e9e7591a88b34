// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QString>

#include <functional>

class QWidget;

namespace jaderna {

// Asks where to save a file, without a loop of its own (the run goes on
// meanwhile): a file dialog over `parent` in the user's documents folder,
// `name` proposed. Once a file is named, `save` is called with its path,
// `suffix` (".png") added when missing; nothing is called when cancelled.
void AskSaveFile(QWidget* parent, const QString& title, const QString& name, const QString& suffix,
                 const QString& filter, std::function<void(const QString& path)> save);

// A warning with one OK button over `parent`, without a loop of its own
// (a file could not be saved).
void ShowWarning(QWidget* parent, const QString& title, const QString& text);

} // namespace jaderna
