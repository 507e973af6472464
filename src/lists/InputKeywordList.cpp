#include "InputKeywordList.h"

#include "common/ResData.h"
#include "controls/HeaderCtrlEx.h"
#include "core/undo/EditScope.h"

#include <QApplication>
#include <QCursor>

namespace {
constexpr int kNumberColumnWidth = 100;
constexpr int kKeywordsColumnWidth = 150;
constexpr int kMinColumnWidth = 50;

// Shows the wait cursor while a long sort runs.
class WaitCursor {
public:
    WaitCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~WaitCursor() { QApplication::restoreOverrideCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;
};
} // namespace

CInputKeywordList::CInputKeywordList() { AttachRows(&m_model); }

CInputKeywordList::~CInputKeywordList() {
    // The model goes before the base; the view must not look at it afterwards.
    AttachRows(nullptr);
}

bool CInputKeywordList::CreateList(QWidget* parent) {
    if (!CreateListCtrl(parent)) return false;
    InsertColumn(0, QStringLiteral("#"), Qt::AlignLeft, kNumberColumnWidth);
    InsertColumn(1, QStringLiteral("Keywords"), Qt::AlignLeft, kKeywordsColumnWidth);

    CXTHeaderCtrlEx* header = GetHeaderCtrl();
    header->SetMinWidth(kMinColumnWidth);
    header->SetBoldText(true);
    QPixmap bitmap = LoadBitmapResource(IDB_HEADER, QSize(16, 16));
    if (bitmap.isNull()) bitmap = KeywordsHeaderBitmap();
    header->SetBitmap(1, bitmap);
    header->FreezeColumn(0);
    header->EnableAutoSize(true);
    header->FitFieldWidths();
    return true;
}

void CInputKeywordList::RefreshItemCount() { m_model.RefreshItemCount(); }

void CInputKeywordList::SortByColumn(int column, bool ascending) {
    // The header shows the order once the rows are in it (the model says so):
    // a cancelled sort leaves the header as the rows are.
    if (m_sortRunner) {
        m_sortRunner(column, ascending);
        return;
    }
    CEditScope step(m_model, column != 0 ? (ascending ? u"Sort Ascending" : u"Sort Descending")
                                         : (ascending ? u"Sort Ascending Word Count" : u"Sort Descending Word Count"));
    if (column != 0) {
        WaitCursor wait;
        SortListPhrases(m_model, ascending, false);
    } else {
        SortListByWordCount(m_model, ascending);
    }
    m_model.NotifyRowsSorted(column, ascending);
}
