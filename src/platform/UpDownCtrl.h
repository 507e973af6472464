#pragma once
// Up-down arrows for an edit box buddy. The buddy keeps whatever text is
// typed; the arrows and the Up/Down keys read it as an integer, step it by one
// within the range and write it back.
#include <QLineEdit>
#include <QPointer>
#include <QWidget>

class QToolButton;

class CUpDownCtrl : public QWidget {
    Q_OBJECT
public:
    explicit CUpDownCtrl(QWidget* parent = nullptr);

    void SetBuddy(QLineEdit* buddy);
    QLineEdit* GetBuddy() const { return m_buddy; }
    void SetRange(int lower, int upper);
    int GetLower() const { return m_lower; }
    int GetUpper() const { return m_upper; }
    // Writes the position into the buddy.
    void SetPos(int pos);
    // The buddy's number when it holds one, else the last position.
    int GetPos() const;
    // One step up (+1) or down (-1), kept within the range.
    void Step(int delta);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QLineEdit> m_buddy;
    QToolButton* m_up = nullptr;
    QToolButton* m_down = nullptr;
    int m_lower = 0;
    int m_upper = 100;
    int m_pos = 0;
};
