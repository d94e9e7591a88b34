// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QObject>

class QSocketNotifier;

namespace jaderna {

// SIGTERM and SIGINT end the program the way its close box does (a run that
// is going ends with its end lines first). The signal handler only writes a
// byte into a socket pair; the event loop reads it and emits `ukoncit`.
// One instance per program.
class SignalyUkonceni : public QObject {
    Q_OBJECT
public:
    explicit SignalyUkonceni(QObject* parent = nullptr);
    ~SignalyUkonceni() override;

signals:
    // A termination signal arrived.
    void ukoncit();

private:
    void Precti();

    QSocketNotifier* notifier_ = nullptr;
};

} // namespace jaderna
