#pragma once
// Turns the signals that ask a program to end (SIGTERM from a shutdown or
// `kill`, SIGINT from Ctrl+C, SIGHUP from a closed terminal) into a Qt
// signal on the main thread, through a pipe the handler writes one byte to:
// nothing else is safe inside a signal handler. Does nothing on Windows.
#include <QObject>

#include <memory>

class QSocketNotifier;

class CExitSignals : public QObject {
    Q_OBJECT
public:
    explicit CExitSignals(QObject* parent = nullptr);
    // Puts the default handlers back.
    ~CExitSignals() override;

    // Whether the handlers are installed.
    bool IsWatching() const { return m_notifier != nullptr; }

signals:
    void exitRequested(int signalNumber);

private:
    void OnReadable();

    std::unique_ptr<QSocketNotifier> m_notifier;
};
