// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "app/JedinaInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

namespace jaderna {

namespace {
const QByteArray kPozadavek = QByteArrayLiteral("raise\n");
const QByteArray kPotvrzeni = QByteArrayLiteral("ok\n");
} // namespace

JedinaInstance::JedinaInstance(const QString& slozka, QObject* parent)
    : QObject(parent), slozka_(slozka), lock_(CestaZamku())
{
    // The lock is held for the program's whole life: it goes stale only when
    // its process is gone, never by its age.
    lock_.setStaleLockTime(0);
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &JedinaInstance::NovePripojeni);
}

JedinaInstance::~JedinaInstance()
{
    server_.close();
}

QString JedinaInstance::VychoziSlozka()
{
    // Qt's runtime location is $XDG_RUNTIME_DIR, or /tmp/runtime-<user>
    // created with mode 0700 when that is not set.
    QString slozka = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (slozka.isEmpty())
        slozka = QDir::tempPath();
    QDir().mkpath(slozka);
    return slozka;
}

bool JedinaInstance::Prevezmi()
{
    QDir().mkpath(slozka_);
    if (!lock_.tryLock(0))
        return false;
    // We hold the lock: a socket file left here belongs to a dead copy.
    QLocalServer::removeServer(CestaSoketu());
    if (!server_.listen(CestaSoketu()))
        qWarning("jaderna: cannot listen on %s: %s", qPrintable(CestaSoketu()),
                 qPrintable(server_.errorString()));
    return true;
}

bool JedinaInstance::PozadejPopredi(int cekaniMs)
{
    const QDeadlineTimer konec(cekaniMs);
    while (!konec.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(CestaSoketu());
        if (socket.waitForConnected(500)) {
            socket.write(kPozadavek);
            socket.waitForBytesWritten(1000);
            while (socket.bytesAvailable() < kPotvrzeni.size() && socket.waitForReadyRead(2000)) {
            }
            return socket.readAll().startsWith(kPotvrzeni);
        }
        // The running copy has the lock but is not listening yet.
        QThread::msleep(100);
    }
    return false;
}

void JedinaInstance::NovePripojeni()
{
    while (QLocalSocket* socket = server_.nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
            if (!socket->canReadLine())
                return;
            const QByteArray radek = socket->readLine();
            if (radek == kPozadavek) {
                socket->write(kPotvrzeni);
                socket->flush();
                emit activationRequested();
            }
            socket->disconnectFromServer();
        });
    }
}

} // namespace jaderna
