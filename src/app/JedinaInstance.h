// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

namespace jaderna {

// One copy of the program per user. The running copy holds a lock on the
// file "jaderna.lock" and listens on the local socket "jaderna.socket", both
// in the user's runtime folder; a second copy finds the lock taken, asks the
// running copy through the socket to come to the front, and ends.
//
// The lock is the kernel's (flock): it is held exactly as long as the process
// that took it lives, so whatever a dead copy, another program or another
// host left in the file, or at its name, never keeps a copy from starting.
// A holder that does not answer on the socket is no running copy either: the
// next copy takes the lock over. Where the runtime folder cannot be used at
// all, the program runs without this guard (nothing is shared with other
// users instead).
//
// The lock file also names the holder's process and its protocol folder, so
// that a scripted run can keep out of the running copy's protocol files.
class JedinaInstance : public QObject {
    Q_OBJECT
public:
    // `slozka` holds the lock and the socket; empty: no guard (see
    // VychoziSlozka).
    explicit JedinaInstance(const QString& slozka, QObject* parent = nullptr);
    ~JedinaInstance() override;

    // The user's runtime folder: $XDG_RUNTIME_DIR when set, else a folder
    // "jaderna-<uid>" under the temporary folder, created with mode 0700. It
    // must be a folder that belongs to this user and that no one else can
    // write. Empty when there is no such folder; `proc` then says why, in one
    // line.
    static QString VychoziSlozka(QString* proc);

    enum class Claim {
        Held,       // this copy is the running copy
        OtherCopy,  // a live process holds the lock
        NoGuard,    // the lock cannot be had here (Reason says why)
    };
    // Takes the lock and listens; `protocolFolder` is written into the lock
    // for other copies to read.
    Claim Prevezmi(const QString& protocolFolder);
    // Takes the lock away from a holder that did not answer (PozadejPopredi
    // false): the lock file and the socket are made anew.
    Claim TakeOver(const QString& protocolFolder);

    // For a second copy: asks the running copy to come to the front and
    // waits up to `cekaniMs` for its answer (a copy still creating its
    // windows answers once its event loop runs). True when it confirmed.
    bool PozadejPopredi(int cekaniMs = 10000);

    // What the holder wrote into the lock: its process id (0 unknown) and its
    // protocol folder (empty unknown).
    qint64 HolderPid() const;
    QString HolderProtocolFolder() const;
    // Why the lock cannot be had (after Claim::NoGuard): one line.
    QString Reason() const { return reason_; }

    QString CestaZamku() const { return slozka_ + QStringLiteral("/jaderna.lock"); }
    QString CestaSoketu() const { return slozka_ + QStringLiteral("/jaderna.socket"); }

signals:
    // A second copy asked this one to come to the front.
    void activationRequested();

private:
    Claim Lock(const QString& protocolFolder);
    void Release();
    void NovePripojeni();

    QString slozka_;
    int fd_ = -1;  // the lock file, while held
    QString reason_;
    QLocalServer server_;
};

} // namespace jaderna
