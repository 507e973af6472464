/*
 * Lays a framed label and a valueless running bar over a list's viewport as its child, and keeps
 * it in place: the constructor watches the viewport, and each resize of the viewport calls Place
 * again, which works out the note's rectangle from the viewport's current size.
 */
#include "app/RestoreNote.h"

#include <QEvent>
#include <QLabel>
#include <QProgressBar>
#include <QVBoxLayout>

#include <algorithm>

CRestoreNote::CRestoreNote(QWidget& view, const QString& listName) : QFrame(&view) {
    setFrameShape(QFrame::StyledPanel);
    setAutoFillBackground(true);
    auto* layout = new QVBoxLayout(this);
    auto* label = new QLabel(QStringLiteral("Restoring %1 from the kept lists...").arg(listName), this);
    label->setAlignment(Qt::AlignCenter);
    auto* bar = new QProgressBar(this);
    // No figures come from the read: the bar runs without a value.
    bar->setRange(0, 0);
    bar->setTextVisible(false);
    bar->setAccessibleName(label->text());
    layout->addWidget(label);
    layout->addWidget(bar);
    view.installEventFilter(this);
    Place();
    show();
}

bool CRestoreNote::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::Resize) Place();
    return QFrame::eventFilter(watched, event);
}

void CRestoreNote::Place() {
    const QWidget* view = parentWidget();
    if (!view) return;
    const QSize hint = sizeHint();
    // The width is half the view but at least the hint, and never wider than the view less 16. A
    // view 400 wide with a hint 150 wide gives 200 at x 100; the top sits a third of the way down
    // and is held at 0 when the view is shorter than the note.
    const int width = std::min(view->width() - 16, std::max(hint.width(), view->width() / 2));
    const int height = hint.height();
    setGeometry((view->width() - width) / 2, std::max(0, (view->height() - height) / 3), width, height);
}
