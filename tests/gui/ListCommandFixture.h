/*
 * Installs m_profile as the application profile and attaches each of the six lists to one undo
 * history in SetUp. TearDown checks that the modal seam met no unqueued dialog or message box,
 * then clears the profile. Helpers fill and highlight a list and read back its phrases and
 * highlighted rows. Commands run either directly through RunIoAndGeneratorCommand or through
 * RunCommandStep, which records undo steps. Both runners build a context from all six lists in
 * order, the given tab and a progress sink.
 */
#pragma once
// Six keyword lists, an in-memory profile and the modal test seam, for
// driving the adding, exporting and generating commands through their entry
// point as the main window does.
#include "commands/CommandContext.h"
#include "commands/CommandStep.h"
#include "commands/IoCommands.h"

#include "ModalSeam.h"
#include "PlatformProfile.h"

#include "core/KeywordListModel.h"
#include "core/Profile.h"
#include "core/ScriptedProgress.h"
#include "core/undo/UndoHistory.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

using Entries = std::vector<CString>;

class ListCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        SetAppProfile(&m_profile);
        for (CKeywordListModel& list : m_lists) m_history.Attach(list);
    }
    void TearDown() override {
        // Fails the test if anything was shown that no test queued, and prints the first such
        // item; front() is only read when that list is not empty.
        EXPECT_EQ(m_seam->UnexpectedCount(), 0) << (m_seam->Unexpected().empty()
                                                       ? std::string()
                                                       : m_seam->Unexpected().front().toStdString());
        // Clears the global profile pointer so it does not outlive m_profile, which is destroyed
        // with the fixture.
        SetAppProfile(nullptr);
    }

    void Fill(int list, const Entries& entries) {
        // Pairing the fill with RefreshItemCount keeps the view's item count in step with the new
        // phrases.
        m_lists[std::size_t(list)].FillUnrecorded(entries);
        m_lists[std::size_t(list)].RefreshItemCount();
    }
    void Highlight(int list, const std::vector<int>& rows) {
        // Adds the rows to whatever is already highlighted; it never clears a highlight.
        for (int row : rows) m_lists[std::size_t(list)].SetSelected(row, true);
    }
    std::vector<int> HighlightedRows(int list) const {
        std::vector<int> rows;
        const CKeywordListModel& model = m_lists[std::size_t(list)];
        // GetNextSelected(-1) yields the first highlighted row and each later call the next, until
        // a negative result ends the walk.
        for (int r = model.GetNextSelected(-1); r >= 0; r = model.GetNextSelected(r)) rows.push_back(r);
        return rows;
    }
    Entries List(int list) const { return m_lists[std::size_t(list)].Phrases().ToArray(); }

    // Runs `command` with `tab` current, reporting progress to `progress`.
    bool Run(int command, int tab, IProgress& progress) {
        // The lists go in index order 0 to 5, so the tab number picks the list a command works on.
        CommandContext ctx{{&m_lists[0], &m_lists[1], &m_lists[2], &m_lists[3], &m_lists[4], &m_lists[5]},
                           tab,
                           nullptr,
                           progress};
        return RunIoAndGeneratorCommand(command, ctx);
    }
    // Runs `command` as the main window does: one undo step per changed list.
    bool RunStep(int command, int tab) {
        // The progress object is local, so a caller cannot inspect progress here; use Run with its
        // own progress object for that.
        CScriptedProgress quiet;
        CommandContext ctx{{&m_lists[0], &m_lists[1], &m_lists[2], &m_lists[3], &m_lists[4], &m_lists[5]},
                           tab,
                           nullptr,
                           quiet};
        return RunCommandStep(command, ctx);
    }
    // A list's phrases and highlighted rows.
    struct ListState {
        Entries phrases;
        std::vector<int> highlighted;
        // The defaulted comparison checks phrases first and then highlighted rows, so a test can
        // compare whole list states at once.
        bool operator==(const ListState&) const = default;
    };
    ListState State(int list) const { return {List(list), HighlightedRows(list)}; }
    bool Run(int command, int tab = 0) {
        CScriptedProgress quiet;
        return Run(command, tab, quiet);
    }

    std::vector<CString> MessageTexts() const {
        std::vector<CString> texts;
        for (const ShownMessage& m : m_seam->ShownMessages()) texts.push_back(m.text);
        return texts;
    }
    // Returns def when the entry is absent; without an argument that is -999.
    int Setting(const std::string& name, int def = -999) { return m_profile.GetProfileInt("Settings", name, def); }

    CMemoryProfile m_profile;
    CModalSeamScope m_seam;
    CUndoHistory m_history;
    // The six lists, each attached to m_history in SetUp.
    std::array<CKeywordListModel, 6> m_lists;
};
