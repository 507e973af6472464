// The counts on screen: each tab shows how many entries its list holds, and
// the line under the lists shows the current list's entries and highlighted
// entries. Both come from counts the list model keeps anyway, so relabelling
// costs the same on ten entries as on ten million.
#include "app/QuilletDlg.h"

#include <QAbstractItemModel>
#include <QLabel>
#include <QLocale>
#include <QTabBar>
#include <QTabWidget>

#include <array>

namespace {

// What the tab bar's frame takes from the tab widget's width.
constexpr int kTabBarMargin = 4;

QString Number(int n) { return QLocale().toString(n); }

QString ListName(int index) { return QStringLiteral("List-%1").arg(QChar(u'A' + index)); }

QString CountedName(int index, int count) {
    return count > 0 ? QStringLiteral("%1 (%2)").arg(ListName(index), Number(count)) : ListName(index);
}

// "List-A · 2.7k": two or three significant digits.
QString CompactName(int index, int count) {
    return count > 0 ? QStringLiteral("%1 \u00b7 %2").arg(ListName(index), CompactCount(count)) : ListName(index);
}

// The short count under the name: no wider than the name itself, so six
// tabs with counts up to tens of millions fit the window at its first size.
QString TwoLineName(int index, int count) {
    return count > 0 ? QStringLiteral("%1\n%2").arg(ListName(index), CompactCount(count)) : ListName(index);
}

QString CountsLine(int count, int highlighted) {
    if (count <= 0) return {};
    QString line = count == 1 ? QStringLiteral("1 entry") : QStringLiteral("%1 entries").arg(Number(count));
    if (highlighted > 0) line += QStringLiteral(" \u00b7 %1 highlighted").arg(Number(highlighted));
    return line;
}

} // namespace

QString CompactCount(int count) {
    const QLocale locale;
    const auto scaled = [&](double value, const QString& unit) {
        // One decimal below ten units ("2.7k"), none above ("27k", "270k").
        const int decimals = value < 9.95 ? 1 : 0;
        QString text = locale.toString(value, 'f', decimals);
        if (decimals == 1 && text.endsWith(locale.decimalPoint() + QLatin1Char('0'))) text.chop(1 + locale.decimalPoint().size());
        return text + unit;
    };
    if (count < 1000) return locale.toString(count);
    if (count < 999500) return scaled(count / 1e3, QStringLiteral("k"));
    return scaled(count / 1e6, QStringLiteral("M"));
}

void CQuilletDlg::SetupCounts() {
    m_countsTimer.setSingleShot(true);
    m_countsTimer.setInterval(0);
    connect(&m_countsTimer, &QTimer::timeout, this, &CQuilletDlg::UpdateCounts);
    for (int i = 0; i < kKeywordListCount; ++i) {
        QAbstractItemModel* model = m_keywordLists[std::size_t(i)].model();
        if (!model) continue;
        const auto changed = [this] { ScheduleCounts(); };
        connect(model, &QAbstractItemModel::dataChanged, this, changed);
        connect(model, &QAbstractItemModel::rowsInserted, this, changed);
        connect(model, &QAbstractItemModel::rowsRemoved, this, changed);
        connect(model, &QAbstractItemModel::modelReset, this, changed);
        connect(model, &QAbstractItemModel::layoutChanged, this, changed);
    }
    if (QTabWidget* tab = TabControl()) connect(tab, &QTabWidget::currentChanged, this, [this] { ScheduleCounts(); });
    UpdateCounts();
}

void CQuilletDlg::ScheduleCounts() {
    if (!m_countsTimer.isActive()) m_countsTimer.start();
}

void CQuilletDlg::resizeEvent(QResizeEvent* event) {
    CAppDialog::resizeEvent(event);
    // Wider or narrower tabs may hold more or fewer counts.
    ScheduleCounts();
}

void CQuilletDlg::UpdateCounts() {
    QTabWidget* tab = TabControl();
    if (!tab) return;
    const int tabs = std::min(kKeywordListCount, tab->count());

    // The fullest labels that fit without shortening: full counts on every
    // tab that has entries, else short ones beside the names, else short ones
    // under the names, else the bare names. The line below and the tooltips
    // always give the full count.
    std::array<QString, kKeywordListCount> counted;
    for (int i = 0; i < tabs; ++i) counted[std::size_t(i)] = CountedName(i, m_keywordLists[std::size_t(i)].GetItemCount());
    QTabBar* bar = tab->tabBar();
    const int room = tab->width() - kTabBarMargin;
    std::array<QString, kKeywordListCount> compact, twoLines;
    for (int i = 0; i < tabs; ++i) {
        compact[std::size_t(i)] = CompactName(i, m_keywordLists[std::size_t(i)].GetItemCount());
        twoLines[std::size_t(i)] = TwoLineName(i, m_keywordLists[std::size_t(i)].GetItemCount());
    }
    const auto apply = [&](auto labelOf) {
        for (int i = 0; i < tabs; ++i) {
            const QString label = labelOf(i);
            // Relabelling lays the tab bar out again: only when the text changes.
            if (tab->tabText(i) != label) tab->setTabText(i, label);
        }
        // A shown tab widget has laid its bar out again: narrower than it
        // asks for, it shortens a label. Hidden, the bar must fit the room.
        if (tab->isVisible() && bar->width() < bar->sizeHint().width()) return false;
        return bar->sizeHint().width() <= room;
    };
    // The bar shortens a label as one line: a label of two lines, which is
    // only chosen when it fits, must not be shortened.
    tab->setElideMode(Qt::ElideRight);
    if (!apply([&](int i) { return counted[std::size_t(i)]; }) && !apply([&](int i) { return compact[std::size_t(i)]; })) {
        tab->setElideMode(Qt::ElideNone);
        if (!apply([&](int i) { return twoLines[std::size_t(i)]; })) {
            tab->setElideMode(Qt::ElideRight);
            apply([](int i) { return ListName(i); });
        }
    }

    for (int i = 0; i < tabs; ++i) {
        const CInputKeywordList& list = m_keywordLists[std::size_t(i)];
        const QString tip = IsListRestoring(i) ? ListName(i) + QStringLiteral(": being restored")
                            : list.GetItemCount() > 0
                                ? ListName(i) + QStringLiteral(": ") + CountsLine(list.GetItemCount(), list.GetSelectedCount())
                                : QString();
        if (tab->tabToolTip(i) != tip) tab->setTabToolTip(i, tip);
    }
    if (auto* status = Item<QLabel>(IDC_STATUS_COUNTS)) {
        const CInputKeywordList* list = GetCurrentList();
        const bool restoring = IsListRestoring(int(list - m_keywordLists.data()));
        const QString line = restoring ? QStringLiteral("Being restored from the kept lists...")
                                       : CountsLine(list->GetItemCount(), list->GetSelectedCount());
        if (status->text() != line) status->setText(line);
    }
}
