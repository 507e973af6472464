/*
 * Builds the one message about lists that did not come back whole from the notes gathered at
 * start. Notes are sorted by outcome into paragraphs in a fixed order: all lost lists in one
 * paragraph, then one paragraph for each held list, each list restored from part of its file, and
 * each list restored from its previous copy. A closing paragraph gives the data folder when any
 * file was kept aside. Paragraphs are separated by a blank line.
 */
#include "app/ListRestoreReport.h"

#include <QDir>

namespace fs = std::filesystem;

namespace {

using Outcome = CListLoad::Outcome;

QString Text(const std::string& s) { return QString::fromStdString(s); }

// "List-B", "List-B and List-D", "List-B, List-C and List-D".
QString NameSeries(const std::vector<const CListRestoreNote*>& notes) {
    QString text;
    for (std::size_t k = 0; k < notes.size(); ++k) {
        // No separator before the first name, " and " before the last, ", " otherwise: for three
        // notes, k=1 adds ", " and k=2 adds " and ".
        if (k > 0) text += k + 1 == notes.size() ? QStringLiteral(" and ") : QStringLiteral(", ");
        text += Text(notes[k]->name);
    }
    return text;
}

// Keeps the notes' order; the pointers stay valid only while `notes` is not changed.
std::vector<const CListRestoreNote*> With(const std::vector<CListRestoreNote>& notes, Outcome outcome) {
    std::vector<const CListRestoreNote*> found;
    for (const CListRestoreNote& note : notes)
        if (note.outcome == outcome) found.push_back(&note);
    return found;
}

QString LostParagraph(const std::vector<const CListRestoreNote*>& lost) {
    // One list gets a single sentence with its reason; several get one sentence naming them all,
    // then one line for each reason.
    if (lost.size() == 1)
        return QStringLiteral("%1 could not be restored and starts empty: %2.").arg(Text(lost[0]->name), Text(lost[0]->reason));
    QString text = QStringLiteral("%1 could not be restored and start empty.\n").arg(NameSeries(lost));
    for (const CListRestoreNote* l : lost) text += QStringLiteral("\n%1: %2.").arg(Text(l->name), Text(l->reason));
    return text;
}

QString HeldSentence(const CListRestoreNote& note) {
    // When the file left in place is the backup, both reasons are shown: the stored file's and the
    // previous copy's.
    const QString why = note.backupHeld
                            ? QStringLiteral("%1, and its previous copy: %2").arg(Text(note.reason), Text(note.backupReason))
                            : Text(note.reason);
    return QStringLiteral("%1 starts empty: %2. The file stays as it is and is not overwritten until you change %1; "
                          "it then becomes the list's backup.")
        .arg(Text(note.name), why);
}

QString PartSentence(const CListRestoreNote& note) {
    QString text = QStringLiteral("%1 came back as the first %2 of its %3 entries, without their highlight: %4")
                       .arg(Text(note.name))
                       .arg(note.restored)
                       .arg(note.declared)
                       .arg(Text(note.reason));
    // A known entry count of the previous copy takes precedence over its failure reason.
    if (note.backupEntries)
        text += QStringLiteral("; its previous copy held only %1").arg(*note.backupEntries);
    else if (!note.backupReason.empty())
        text += QStringLiteral("; its previous copy: %1").arg(Text(note.backupReason));
    return text + QLatin1Char('.');
}

} // namespace

CListRestoreNote::CListRestoreNote(std::string listName, const CListLoad& load)
    : name(std::move(listName)), outcome(load.outcome), reason(load.reason), backupReason(load.backupReason),
      keptAside(load.keptAside.size()), backupHeld(!load.held.empty() && load.held.extension() == ".bak"),
      restored(load.phrases.size()), declared(load.declared), backupEntries(load.backupEntries) {}

bool IsReported(Outcome outcome) {
    return outcome != Outcome::Restored && outcome != Outcome::NothingStored;
}

QString ListRestoreReport(const std::vector<CListRestoreNote>& notes, const fs::path& folder) {
    QStringList paragraphs;
    if (const auto lost = With(notes, Outcome::Lost); !lost.empty()) paragraphs << LostParagraph(lost);
    for (const CListRestoreNote* note : With(notes, Outcome::Held)) paragraphs << HeldSentence(*note);
    for (const CListRestoreNote* note : With(notes, Outcome::RestoredFromPart)) paragraphs << PartSentence(*note);
    for (const CListRestoreNote* note : With(notes, Outcome::RestoredFromBackup))
        paragraphs << QStringLiteral("%1 came back from its previous copy: %2.").arg(Text(note->name), Text(note->reason));
    // Kept-aside files alone produce no message: the folder is named only alongside a reported
    // list.
    if (paragraphs.isEmpty()) return {};

    std::size_t kept = 0;
    for (const CListRestoreNote& note : notes) kept += note.keptAside;
    // The wording is singular or plural by the total kept aside across all notes.
    if (kept > 0)
        paragraphs << (kept == 1 ? QStringLiteral("The unreadable file was kept, renamed with today's date, in:\n%1")
                                 : QStringLiteral("The unreadable files were kept, renamed with today's date, in:\n%1"))
                          .arg(QDir::toNativeSeparators(Text(folder.string())));
    return paragraphs.join(QStringLiteral("\n\n"));
}
