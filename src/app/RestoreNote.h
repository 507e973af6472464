#pragma once
// What a list shows while it is being restored from its kept file: its name
// and a running bar, centred over the greyed view. The read gives no
// figures on the way, so the bar says that work goes on, not how far.
#include <QFrame>

class QWidget;

class CRestoreNote final : public QFrame {
    Q_OBJECT
public:
    // Shown over `view` (a list's viewport), which it follows in size.
    CRestoreNote(QWidget& view, const QString& listName);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void Place();
};
