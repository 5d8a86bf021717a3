/*
 * Lets a second start of the program pass its request to the first over a per-user local socket.
 * HandOverToRunningInstance connects, sends one line, either "SHOW" or "OPEN " with an absolute
 * path, and waits briefly. Listen serves the socket: it answers each complete line with "OK" and
 * then emits Requested with the path, or with an empty string.
 */
#include "app/InstanceChannel.h"

#include "app/Prompts.h"
#include "base/Config.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTimer>
#include <unistd.h>

TInstanceChannel::TInstanceChannel(QObject* parent) : QObject(parent) {}

QString TInstanceChannel::InstanceName() {
    const QByteArray key = TConfig::DefaultFileName().toUtf8();
    // The user id in decimal plus the hash of the settings file's name as 8 zero-padded hex
    // digits, so each user and each settings file gets a channel of its own.
    return QStringLiteral("zarvello-%1-%2").arg(::getuid()).arg(qHash(key), 8, 16, QLatin1Char('0'));
}

bool TInstanceChannel::HandOverToRunningInstance(const QStringList& Args) {
    QLocalSocket socket;
    socket.connectToServer(InstanceName());
    // No answer within 500 ms is taken to mean no instance is listening, and the caller starts
    // normally.
    if (!socket.waitForConnected(500))
        return false;
    QByteArray request = "SHOW\n";
    if (!Args.isEmpty())
        request = "OPEN " + QFileInfo(Args.first()).absoluteFilePath().toUtf8() + "\n";
    socket.write(request);
    socket.waitForBytesWritten(1000);
    // The reply is not read; true follows from the connection alone.
    socket.waitForReadyRead(1000);
    socket.disconnectFromServer();
    if (Args.isEmpty())
        Prompts::Tell(nullptr, QCoreApplication::translate("Zarvello", "Zarvello"),
                      QCoreApplication::translate("Zarvello", "Application is Run."));
    return true;
}

void TInstanceChannel::Listen() {
    server_ = new QLocalServer(this);
    // The socket is restricted to the user who owns it.
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    if (!server_->listen(InstanceName())) {
        // A channel left behind by a crashed instance: nobody answers on it, so take it over.
        QLocalServer::removeServer(InstanceName());
        server_->listen(InstanceName());
    }
    connect(server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* s = server_->nextPendingConnection()) {
            connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
            connect(s, &QLocalSocket::readyRead, this, [this, s] {
                // A partial line stays buffered until a later readyRead brings the rest.
                if (!s->canReadLine())
                    return;
                const QByteArray line = s->readLine().trimmed();
                s->write("OK\n");
                s->flush();
                // Any line other than OPEN yields an empty name, which only brings the window
                // forward.
                const QString file = line.startsWith("OPEN ") ? QString::fromUtf8(line.mid(5)) : QString();
                // The request is answered first; the work runs after, from the event loop.
                QTimer::singleShot(0, this, [this, file] { emit Requested(file); });
            });
        }
    });
}
