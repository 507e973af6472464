#pragma once
// The longest time the GUI thread went without turning its event loop while
// a piece of work ran: a 5 ms timer notes each turn, and Stop() counts the
// stretch up to its own call (a pass on the GUI thread freezes until it ends).
#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <algorithm>

class CGuiPauseWatch {
public:
    CGuiPauseWatch() {
        QObject::connect(&m_ticker, &QTimer::timeout, [this] { Note(); });
    }
    void Start() {
        m_longestMs = 0;
        m_sinceTurn.start();
        m_ticker.start(5);
    }
    // The longest pause since Start(), in milliseconds.
    double Stop() {
        Note();
        m_ticker.stop();
        return m_longestMs;
    }

private:
    void Note() {
        m_longestMs = std::max(m_longestMs, double(m_sinceTurn.nsecsElapsed()) / 1e6);
        m_sinceTurn.restart();
    }

    QElapsedTimer m_sinceTurn;
    QTimer m_ticker;
    double m_longestMs = 0;
};
