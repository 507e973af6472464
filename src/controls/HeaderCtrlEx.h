#pragma once
// The header of a report list: bold titles, a sort arrow on one column,
// columns that may be frozen (not resizable), a minimum column width,
// automatic fitting of the free columns to the list's width, a small bitmap
// per column, and the column layout stored as "Columns" when it goes away.
#include <QHeaderView>
#include <QPixmap>

#include "StringTypes.h"

#include <map>
#include <set>
#include <string>

class CXTHeaderCtrlEx : public QHeaderView {
    Q_OBJECT
public:
    static constexpr const char* kDefaultSection = "List Ctrls";

    explicit CXTHeaderCtrlEx(QWidget* parent = nullptr);
    ~CXTHeaderCtrlEx() override;

    // Called when the list's window is made: only a header that was put to
    // use stores its layout when it goes away.
    void Install() { m_installed = true; }
    bool IsInstalled() const { return m_installed; }

    // The settings section of the list this header belongs to.
    void SetRegistrySection(const std::string& section) { m_registrySection = section; }
    const std::string& GetRegistrySection() const { return m_registrySection; }

    void SetBoldText(bool bold);
    // Drags that would make a column narrower than this are stopped at it.
    void SetMinWidth(int width);
    int GetMinWidth() const { return m_minWidth; }
    void FreezeColumn(int column, bool frozen = true);
    bool IsColumnFrozen(int column) const { return m_frozen.count(column) != 0; }
    void EnableAutoSize(bool enable) { m_autoSize = enable; }
    bool IsAutoSizeEnabled() const { return m_autoSize; }
    // Shares the list's width (less the scroll bar and the frozen columns)
    // equally among the other columns, when the share exceeds the minimum.
    void FitFieldWidths();

    // The arrow: one column at a time, none before the first sort.
    void SetSortImage(int column, bool ascending);
    int GetSortedColumn() const { return m_sortColumn; }
    bool GetAscending() const { return m_sortAscending; }

    void SetBitmap(int column, const QPixmap& pixmap);

    // "#:w100f,Keywords:w340": titles, widths, "f" for frozen columns.
    CString GetColumnsString() const;

protected:
    void initStyleOptionForIndex(QStyleOptionHeader* option, int logicalIndex) const override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private slots:
    void OnSectionCountChanged();

private:
    void ApplyResizeModes();

    bool m_installed = false;
    std::string m_registrySection = kDefaultSection;
    int m_minWidth = 0;
    std::set<int> m_frozen;
    bool m_autoSize = false;
    int m_sortColumn = -1;
    bool m_sortAscending = true;
    std::map<int, QPixmap> m_bitmaps;
};

// A 16×16 picture for the "Keywords" header when the resource cannot be drawn.
QPixmap KeywordsHeaderBitmap();
