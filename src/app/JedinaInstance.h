// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QString>

namespace jaderna {

// One copy of the program per user. The running copy holds a lock file and
// listens on a local socket, both in the user's runtime folder; a second copy
// finds the lock taken, asks the running copy through the socket to come to
// the front, and ends.
//
// A copy that crashed leaves its lock and socket behind: the lock names a
// process that no longer runs, so the next copy takes it over, and a socket
// file is removed only by the holder of the lock, so a live copy's socket is
// never taken away.
class JedinaInstance : public QObject {
    Q_OBJECT
public:
    // `slozka` holds the lock "jaderna.lock" and the socket "jaderna.socket".
    explicit JedinaInstance(const QString& slozka, QObject* parent = nullptr);
    ~JedinaInstance() override;

    // The user's runtime folder: $XDG_RUNTIME_DIR, or a private per-user
    // folder (mode 0700) under the temporary folder when that is not set.
    static QString VychoziSlozka();

    // Becomes the running copy: takes the lock and listens. False when
    // another live copy holds the lock.
    bool Prevezmi();

    // For a second copy: asks the running copy to come to the front. Retries
    // for up to `cekaniMs` while the running copy is still starting up.
    // True when the running copy confirmed the request.
    bool PozadejPopredi(int cekaniMs = 5000);

    QString CestaZamku() const { return slozka_ + QStringLiteral("/jaderna.lock"); }
    QString CestaSoketu() const { return slozka_ + QStringLiteral("/jaderna.socket"); }

signals:
    // A second copy asked this one to come to the front.
    void activationRequested();

private:
    void NovePripojeni();

    QString slozka_;
    QLockFile lock_;
    QLocalServer server_;
};

} // namespace jaderna
