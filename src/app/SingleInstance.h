#pragma once
// One running copy of the program per user and data folder. A second start
// hands the files it was given to the running copy over a local socket and
// ends; the running copy opens them as it opens files named on its own
// command line and comes to the front. Only one copy keeps the lists, so a
// second window would be one whose lists are lost.
//
// The socket lies in the user's runtime folder (mode 0700) and is itself
// open to its owner only, so another user can neither hear the file names
// nor send files to open. Its name carries the data folder: two data folders
// are two programs.
#include <QObject>
#include <QStringList>

#include <filesystem>
#include <memory>

class QLocalServer;
class QLocalSocket;

class CSingleInstance : public QObject {
    Q_OBJECT
public:
    // The socket's full path for the copy that keeps its lists in `dataFolder`.
    static QString SocketPathFor(const std::filesystem::path& dataFolder);

    explicit CSingleInstance(QString socketPath, QObject* parent = nullptr);
    ~CSingleInstance() override;

    // Hands `files` (made absolute here, against this process's working
    // folder) to the running copy and waits for it to take them. True: the
    // running copy has them and this process has nothing more to do. False:
    // no copy answered within `timeoutMs`; then this copy is the first one
    // and listens itself (IsListening tells whether that worked).
    bool HandOverOrListen(const QStringList& files, int timeoutMs = 5000);
    bool IsListening() const;
    // Stops listening (an ending copy takes no more files) and removes the socket.
    void Close();

signals:
    // Another start handed over these files (none: it only asks for the window).
    void filesReceived(const QStringList& files);

private:
    bool HandOver(const QStringList& files, int timeoutMs);
    bool Listen();
    void OnNewConnection();
    void ReadRequest(QLocalSocket* socket);

    QString m_socketPath;
    std::unique_ptr<QLocalServer> m_server;
};
