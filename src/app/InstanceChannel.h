// The single-instance channel: the first designer a user starts listens on a per-user local socket;
// a second start hands its file (or only a wish to be seen) to it and ends.
#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class QLocalServer;

class TInstanceChannel : public QObject {
    Q_OBJECT
  public:
    explicit TInstanceChannel(QObject* parent = nullptr);

    // The per-user name of the channel (one per settings file, so that a test with its own settings
    // runs beside a real designer).
    static QString InstanceName();
    // Hands the arguments to a running instance. True when one took them (this process then ends):
    // a file is opened there; without one it shows "Application is Run." and comes forward.
    static bool HandOverToRunningInstance(const QStringList& Args);

    // Starts listening; a channel left behind by a crashed instance is taken over.
    void Listen();

  signals:
    // Another start wants this one in front, and to open FileName when it is not empty.
    void Requested(const QString& FileName);

  private:
    QLocalServer* server_ = nullptr;
};
