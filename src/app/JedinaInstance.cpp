// SPDX-License-Identifier: GPL-3.0-or-later
// Copyright (C) 2026 The jaderna developers

#include "app/JedinaInstance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>

#include <cerrno>
#include <cstring>
#include <string>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace jaderna {

namespace {

const QByteArray kPozadavek = QByteArrayLiteral("raise\n");
const QByteArray kPotvrzeni = QByteArrayLiteral("ok\n");

// How long a holder may take to start listening before it counts as one
// that never will.
constexpr int kNaslouchaniMs = 2000;

// What a lock file holds at most that is worth reading: the process id and a
// path.
constexpr qint64 kObsahZamku = 8192;

QString Chyba(const char* co, const QString& cesta, int err)
{
    return QStringLiteral("%1 '%2': %3").arg(QLatin1String(co), cesta, QString::fromLocal8Bit(std::strerror(err)));
}

// Can this user's lock live in `slozka`? A folder of this user that no one
// else can write; empty when so, else why not.
QString NevhodnaSlozka(const QString& slozka)
{
    struct stat st {};
    if (::stat(QFile::encodeName(slozka).constData(), &st) != 0)
        return Chyba("cannot use the runtime folder", slozka, errno);
    if (!S_ISDIR(st.st_mode))
        return QStringLiteral("the runtime folder '%1' is not a folder").arg(slozka);
    if (st.st_uid != ::geteuid())
        return QStringLiteral("the runtime folder '%1' belongs to another user").arg(slozka);
    if (st.st_mode & (S_IWGRP | S_IWOTH))
        return QStringLiteral("the runtime folder '%1' can be written by other users").arg(slozka);
    return {};
}

// The identity of an open file and of a name.
bool StejnySoubor(int fd, const QByteArray& cesta)
{
    struct stat a {}, b {};
    return ::fstat(fd, &a) == 0 && ::stat(cesta.constData(), &b) == 0 && a.st_dev == b.st_dev &&
           a.st_ino == b.st_ino;
}

} // namespace

JedinaInstance::JedinaInstance(const QString& slozka, QObject* parent)
    : QObject(parent), slozka_(slozka)
{
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    connect(&server_, &QLocalServer::newConnection, this, &JedinaInstance::NovePripojeni);
}

JedinaInstance::~JedinaInstance()
{
    Release();
}

QString JedinaInstance::VychoziSlozka(QString* proc)
{
    QString slozka = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!slozka.isEmpty()) {
        // The session's own folder, or none: never one shared with others.
        if (!QDir::isAbsolutePath(slozka)) {
            *proc = QStringLiteral("XDG_RUNTIME_DIR '%1' is not an absolute path").arg(slozka);
            return {};
        }
    } else {
        // A folder of this user's own in the temporary folder, which everyone
        // shares: someone else may have put something at its name first.
        slozka = QDir::tempPath() + QStringLiteral("/jaderna-") + QString::number(::geteuid());
        const QByteArray nazev = QFile::encodeName(slozka);
        ::mkdir(nazev.constData(), 0700);
        struct stat st {};
        if (::lstat(nazev.constData(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::geteuid() ||
            (st.st_mode & 077) != 0) {
            *proc = QStringLiteral("XDG_RUNTIME_DIR is not set and '%1' is not a private folder of this user")
                        .arg(slozka);
            return {};
        }
    }
    *proc = NevhodnaSlozka(slozka);
    return proc->isEmpty() ? slozka : QString();
}

JedinaInstance::Claim JedinaInstance::Prevezmi(const QString& protocolFolder)
{
    return Lock(protocolFolder);
}

JedinaInstance::Claim JedinaInstance::TakeOver(const QString& protocolFolder)
{
    // The silent holder keeps its lock on a file that no longer has a name.
    ::unlink(QFile::encodeName(CestaZamku()).constData());
    QLocalServer::removeServer(CestaSoketu());
    return Lock(protocolFolder);
}

JedinaInstance::Claim JedinaInstance::Lock(const QString& protocolFolder)
{
    if (slozka_.isEmpty()) {
        reason_ = QStringLiteral("no runtime folder");
        return Claim::NoGuard;
    }
    const QByteArray cesta = QFile::encodeName(CestaZamku());
    // A few rounds: a holder may remove its file just while it is opened.
    for (int pokus = 0; pokus < 5; ++pokus) {
        struct stat st {};
        if (::lstat(cesta.constData(), &st) == 0 && !S_ISREG(st.st_mode) &&
            ::remove(cesta.constData()) != 0) {
            // A folder, a link, a socket ... where the lock belongs.
            reason_ = Chyba("cannot remove what stands at the lock's place", CestaZamku(), errno);
            return Claim::NoGuard;
        }
        int fd = ::open(cesta.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        if (fd < 0 && (errno == EACCES || errno == EPERM) && ::unlink(cesta.constData()) == 0)
            fd = ::open(cesta.constData(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0600);
        if (fd < 0) {
            if (errno == ELOOP || errno == EISDIR || errno == ENXIO)
                continue; // replaced meanwhile
            reason_ = Chyba("cannot create the lock file", CestaZamku(), errno);
            return Claim::NoGuard;
        }
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int err = errno;
            ::close(fd);
            if (err == EWOULDBLOCK)
                return Claim::OtherCopy;
            reason_ = Chyba("cannot lock", CestaZamku(), err);
            return Claim::NoGuard;
        }
        if (!StejnySoubor(fd, cesta)) {
            ::close(fd);
            continue;
        }
        const QByteArray obsah = QByteArray::number(::getpid()) + '\n' +
                                 QFile::encodeName(protocolFolder) + '\n';
        // In a full runtime folder the details for other copies are missing;
        // the lock holds all the same.
        [[maybe_unused]] const bool zapsano =
            ::ftruncate(fd, 0) == 0 && ::pwrite(fd, obsah.constData(), obsah.size(), 0) == obsah.size();
        fd_ = fd;
        // We hold the lock: a socket file left here belongs to a dead copy.
        QLocalServer::removeServer(CestaSoketu());
        if (!server_.listen(CestaSoketu()))
            qWarning("jaderna: cannot listen on %s: %s", qPrintable(CestaSoketu()),
                     qPrintable(server_.errorString()));
        return Claim::Held;
    }
    reason_ = QStringLiteral("the lock file '%1' keeps changing").arg(CestaZamku());
    return Claim::NoGuard;
}

void JedinaInstance::Release()
{
    if (fd_ < 0)
        return;
    const QByteArray cesta = QFile::encodeName(CestaZamku());
    if (StejnySoubor(fd_, cesta)) {
        server_.close();
        ::unlink(cesta.constData());
    } else {
        // Another copy has taken over (this one did not answer): the lock
        // and the socket under their names are that copy's. Closing the
        // server removes the socket's name, so the name is kept in a second
        // link meanwhile.
        const QByteArray soket = QFile::encodeName(CestaSoketu());
        const QByteArray zaloha = soket + ".keep." + QByteArray::number(::getpid());
        const bool drzeno = ::link(soket.constData(), zaloha.constData()) == 0;
        server_.close();
        if (drzeno && ::rename(zaloha.constData(), soket.constData()) != 0)
            ::unlink(zaloha.constData());
    }
    ::close(fd_);
    fd_ = -1;
}

namespace {

// The lines of the lock file.
QList<QByteArray> ObsahZamku(const QString& cesta)
{
    const int fd = ::open(QFile::encodeName(cesta).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0)
        return {};
    QByteArray obsah(kObsahZamku, '\0');
    const ssize_t n = ::read(fd, obsah.data(), obsah.size());
    ::close(fd);
    obsah.resize(n > 0 ? n : 0);
    return obsah.split('\n');
}

} // namespace

qint64 JedinaInstance::HolderPid() const
{
    const QList<QByteArray> radky = ObsahZamku(CestaZamku());
    return radky.isEmpty() ? 0 : radky[0].toLongLong();
}

QString JedinaInstance::HolderProtocolFolder() const
{
    const QList<QByteArray> radky = ObsahZamku(CestaZamku());
    return radky.size() < 2 ? QString() : QFile::decodeName(radky[1]);
}

bool JedinaInstance::PozadejPopredi(int cekaniMs)
{
    const QDeadlineTimer konec(cekaniMs);
    const QDeadlineTimer naslouchani(qMin(cekaniMs, kNaslouchaniMs));
    while (!naslouchani.hasExpired()) {
        QLocalSocket socket;
        socket.connectToServer(CestaSoketu());
        if (socket.waitForConnected(500)) {
            socket.write(kPozadavek);
            socket.waitForBytesWritten(1000);
            while (socket.bytesAvailable() < kPotvrzeni.size() &&
                   socket.waitForReadyRead(static_cast<int>(qMax<qint64>(1, konec.remainingTime())))) {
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
