#pragma once
// Tells assistive technology what changed in a report list. Changes are
// gathered until the program is idle again and then reported as one event,
// so that a command over millions of rows sends one event, never one per row.
#include <QObject>

#include <functional>

class QAccessibleEvent;

class CListCtrlExModel;
class CXTListCtrlEx;

class CListCtrlExAccessEvents final : public QObject {
    Q_OBJECT
public:
    CListCtrlExAccessEvents(CXTListCtrlEx* list, CListCtrlExModel* adapter);

    // The focus row moved, or the list took the focus.
    void FocusRowChanged();

    // Sees every event the lists send, whether or not a listener is on the
    // accessibility bus; for tests (the program sets none).
    using Observer = std::function<void(QAccessibleEvent& event)>;
    static void SetObserver(Observer observer);

private:
    static bool Listening();
    static void Send(QAccessibleEvent& event);
    enum Change : unsigned { kNone = 0, kRows = 1, kPhrases = 2, kHighlight = 4 };
    void Note(unsigned change);
    void Flush();

    CXTListCtrlEx* m_list;
    unsigned m_pending = kNone;
};
