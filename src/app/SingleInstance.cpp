#include "app/SingleInstance.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QLockFile>
#include <QStandardPaths>

namespace {

// Leads every request, so that a stray connection is not read as file names.
constexpr quint32 kRequestMagic = 0x514c4f31; // "QLO1"
constexpr char kTaken = 'k';
// A request is a few file names; anything longer is not one of ours.
constexpr qint64 kMaxRequestBytes = 4 * 1024 * 1024;

} // namespace

QString CSingleInstance::SocketPathFor(const std::filesystem::path& dataFolder) {
    QString folder = QDir::tempPath();
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && QDir().mkpath(runtime)) folder = runtime;
    // The user is part of the name as well, for a shared temporary folder.
    const QString key = QDir::homePath() + QChar(u'\n') + QString::fromStdU16String(dataFolder.u16string());
    const QByteArray hash = QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(16);
    return QDir(folder).filePath(QStringLiteral("quillet-%1.socket").arg(QString::fromLatin1(hash)));
}

CSingleInstance::CSingleInstance(QString socketPath, QObject* parent)
    : QObject(parent), m_socketPath(std::move(socketPath)) {}

CSingleInstance::~CSingleInstance() { Close(); }

bool CSingleInstance::IsListening() const { return m_server && m_server->isListening(); }

void CSingleInstance::Close() {
    if (!m_server) return;
    m_server->close();
    m_server.reset();
}

bool CSingleInstance::HandOverOrListen(const QStringList& files, int timeoutMs) {
    // Two starts at the same moment: one listens, the other hands over to it.
    QLockFile choosing(m_socketPath + QStringLiteral(".lock"));
    choosing.setStaleLockTime(timeoutMs + 1000);
    const bool locked = choosing.tryLock(timeoutMs);
    if (HandOver(files, timeoutMs)) return true;
    if (locked) Listen();
    return false;
}

bool CSingleInstance::HandOver(const QStringList& files, int timeoutMs) {
    QLocalSocket socket;
    socket.connectToServer(m_socketPath);
    if (!socket.waitForConnected(timeoutMs)) return false;
    QStringList absolute;
    for (const QString& file : files) absolute << QFileInfo(file).absoluteFilePath();
    QByteArray request;
    QDataStream out(&request, QIODevice::WriteOnly);
    out << kRequestMagic << absolute;
    socket.write(request);
    if (!socket.waitForBytesWritten(timeoutMs)) return false;
    // Taken only when the running copy says so: a copy that is ending, or
    // hangs, leaves this start to run on its own.
    while (socket.bytesAvailable() < 1)
        if (!socket.waitForReadyRead(timeoutMs)) return false;
    char answer = 0;
    return socket.getChar(&answer) && answer == kTaken;
}

bool CSingleInstance::Listen() {
    m_server = std::make_unique<QLocalServer>();
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    connect(m_server.get(), &QLocalServer::newConnection, this, &CSingleInstance::OnNewConnection);
    if (m_server->listen(m_socketPath)) return true;
    // Nobody answered on it (HandOver failed) and the start lock is held:
    // the socket was left by a copy that ended without closing it.
    if (m_server->serverError() == QAbstractSocket::AddressInUseError) {
        QLocalServer::removeServer(m_socketPath);
        if (m_server->listen(m_socketPath)) return true;
    }
    m_server.reset();
    return false;
}

void CSingleInstance::OnNewConnection() {
    while (QLocalSocket* socket = m_server ? m_server->nextPendingConnection() : nullptr) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, this, [this, socket] { ReadRequest(socket); });
        ReadRequest(socket);
    }
}

void CSingleInstance::ReadRequest(QLocalSocket* socket) {
    if (socket->bytesAvailable() > kMaxRequestBytes) {
        socket->abort();
        return;
    }
    QDataStream in(socket);
    in.startTransaction();
    quint32 magic = 0;
    QStringList files;
    in >> magic >> files;
    if (!in.commitTransaction() && in.status() == QDataStream::ReadPastEnd) return; // the rest is on its way
    if (in.status() != QDataStream::Ok || magic != kRequestMagic) {
        socket->abort();
        return;
    }
    socket->putChar(kTaken);
    socket->flush();
    socket->disconnectFromServer();
    emit filesReceived(files);
}
