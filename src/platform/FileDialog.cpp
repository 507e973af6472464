#include "FileDialog.h"

#include "ModalSeam.h"
#include "QtStrings.h"

#include <QApplication>
#include <QFileDialog>
#include <QStringList>

QString ConvertFileFilter(const CString& filter) {
    const QStringList parts = ToQString(filter).split(QLatin1Char('|'));
    QStringList entries;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        QString description = parts[i].trimmed();
        const QString patterns = parts[i + 1].trimmed();
        if (description.isEmpty() || patterns.isEmpty()) continue;
        // Qt reads the patterns from the parentheses; "*.*" means every file.
        const qsizetype open = description.lastIndexOf(QLatin1Char('('));
        if (open > 0 && description.endsWith(QLatin1Char(')'))) description = description.left(open).trimmed();
        QStringList list = patterns.split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : list) {
            p = p.trimmed();
            if (p == QStringLiteral("*.*")) p = QStringLiteral("*");
        }
        entries << description + QStringLiteral(" (") + list.join(QLatin1Char(' ')) + QLatin1Char(')');
    }
    return entries.join(QStringLiteral(";;"));
}

CString AppendDefaultExtension(const CString& path, const CString& defExt) {
    if (defExt.empty() || path.empty()) return path;
    const std::size_t slash = path.find_last_of(u"/\\");
    const std::size_t nameStart = slash == CString::npos ? 0 : slash + 1;
    if (nameStart >= path.size()) return path;
    if (path.find(u'.', nameStart) != CString::npos) return path;
    return path + u"." + defExt;
}

bool PlatformOpenFileDialog(bool open, CString& path, const CString& title, const CString& filter,
                            const CString& defExt, const CString& initialName, int* filterIndex) {
    ModalSeam& seam = ModalSeam::Instance();
    if (seam.IsActive()) {
        const std::optional<CString> chosen =
            seam.NextFilePath({open, title, filter, defExt, initialName, filterIndex ? *filterIndex : -1});
        if (!chosen || chosen->empty()) return false;
        if (filterIndex) {
            if (const std::optional<int> type = seam.NextFileTypeChoice()) *filterIndex = *type;
        }
        path = open ? *chosen : AppendDefaultExtension(*chosen, defExt);
        return true;
    }

    QWidget* owner = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
    QFileDialog dialog(owner, ToQString(title));
    dialog.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
    dialog.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    const QString qtFilter = ConvertFileFilter(filter);
    const QStringList nameFilters = qtFilter.isEmpty() ? QStringList() : qtFilter.split(QStringLiteral(";;"));
    if (!nameFilters.isEmpty()) dialog.setNameFilters(nameFilters);
    if (filterIndex && *filterIndex >= 0 && *filterIndex < nameFilters.size())
        dialog.selectNameFilter(nameFilters[*filterIndex]);
    // Qt would add the suffix to an existing file opened without one.
    if (!open && !defExt.empty()) dialog.setDefaultSuffix(ToQString(defExt));
    const QString initial = ToQString(initialName);
    if (!initial.isEmpty()) {
        const qsizetype slash = std::max(initial.lastIndexOf(QLatin1Char('/')), initial.lastIndexOf(QLatin1Char('\\')));
        const QString folder = slash >= 0 ? initial.left(slash + 1) : QString();
        const QString name = initial.mid(slash + 1);
        if (!folder.isEmpty()) dialog.setDirectory(folder);
        if (!name.isEmpty() && !name.contains(QLatin1Char('*')) && !name.contains(QLatin1Char('?')))
            dialog.selectFile(name);
    }
    if (dialog.exec() != QDialog::Accepted) return false;
    const QStringList files = dialog.selectedFiles();
    if (files.isEmpty() || files.first().isEmpty()) return false;
    if (filterIndex) {
        const qsizetype chosenType = nameFilters.indexOf(dialog.selectedNameFilter());
        if (chosenType >= 0) *filterIndex = int(chosenType);
    }
    path = open ? ToCString(files.first()) : AppendDefaultExtension(ToCString(files.first()), defExt);
    return true;
}
