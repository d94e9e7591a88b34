// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include "plant/Real.h"

#include <QDialog>

#include <filesystem>
#include <vector>

class QTreeWidget;

namespace jaderna {

class Simulator;

// Opens a situation file: the situations folder's files, newest first, each
// with its simulated time and when it was saved; "Other file..." asks for
// one anywhere. Window-modal, without an event loop of its own.
class OpenSituationDialog : public QDialog {
    Q_OBJECT
public:
    OpenSituationDialog(const Simulator& sim, const std::filesystem::path& folder, QWidget* parent);

    QTreeWidget* List() const { return list_; }

signals:
    void chosen(const QString& path);

private:
    void Choose();
    void OtherFile();

    const Simulator& sim_;
    std::filesystem::path folder_;
    QTreeWidget* list_ = nullptr;
};

// The timeline of a run: the situations kept for going back, oldest first,
// each with its simulated time, marked where the limit system or a
// turbogenerator protection was acting; the sparser older tiers under their
// headings, folded. Picking one goes back to it.
class TimelineDialog : public QDialog {
    Q_OBJECT
public:
    TimelineDialog(const Simulator& sim, QWidget* parent);

    QTreeWidget* List() const { return list_; }

signals:
    void chosen(Real time);

private:
    void Choose();

    QTreeWidget* list_ = nullptr;
    std::vector<Real> times_;
};

} // namespace jaderna
