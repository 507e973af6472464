#pragma once
// Test seam for everything modal or external. Tests switch it on; the program
// never does. While it is active no message box, dialog or file prompt waits
// for a user: answers come from queues filled by the test, and what would
// have been shown is recorded. The clipboard and the browser are not touched.
#include "StringTypes.h"

#include <QString>

#include <deque>
#include <functional>
#include <optional>
#include <vector>

class CDialog;

// One step of a scripted dialog run.
struct DialogStep {
    enum class Kind { SetText, Check, ChooseCombo, Click, Custom };
    Kind kind = Kind::Click;
    int id = 0;
    CString text;
    int value = 0;
    std::function<void(CDialog&)> action;
};

// What a test does in a dialog: steps in order, usually ending with Press(IDOK)
// or Press(IDCANCEL). Buttons are pressed through the dialog's own handlers, so
// a failed validation keeps the dialog open and later steps still run.
struct DialogScript {
    std::vector<DialogStep> steps;

    DialogScript& SetText(int id, const CString& text);  // types into an edit or combo
    DialogScript& Check(int id, bool checked = true);     // clicks a check box or radio when its state differs
    DialogScript& ChooseCombo(int id, int index);         // selects an item as the user would
    DialogScript& Click(int id);                          // clicks a button
    DialogScript& Press(int buttonId) { return Click(buttonId); }
    DialogScript& Do(std::function<void(CDialog&)> action);
};

struct ShownMessage {
    CString text;
    unsigned type = 0;
    CString caption;
};

struct ShownFilePrompt {
    bool open = true;
    CString title;
    CString filter;
    CString defExt;
    CString initialName;
    int fileType = -1; // the type a save prompt with several starts with; -1 without a choice
};

class ModalSeam {
public:
    static ModalSeam& Instance();

    bool IsActive() const { return m_active; }
    void SetActive(bool active) { m_active = active; }
    // Clears queues, records and counters (keeps the active state).
    void Reset();

    // Message boxes.
    void QueueMessageBoxAnswer(int answer) { m_messageAnswers.push_back(answer); }
    const std::vector<ShownMessage>& ShownMessages() const { return m_shownMessages; }
    int NextMessageBoxAnswer(const ShownMessage& shown);

    // Dialogs.
    void QueueDialog(DialogScript script) { m_dialogScripts.push_back(std::move(script)); }
    const std::vector<CString>& ShownDialogTitles() const { return m_shownDialogTitles; }
    int RunDialog(CDialog& dialog);

    // File prompts: the next prompt returns this path (or cancel).
    void QueueFilePath(const CString& path) { m_filePaths.push_back(path); }
    void QueueFileCancel() { m_filePaths.push_back(std::nullopt); }
    // The file type the user picks in the next prompt that offers several (index into its filter).
    void QueueFileTypeChoice(int index) { m_fileTypeChoices.push_back(index); }
    std::optional<int> NextFileTypeChoice();
    const std::vector<ShownFilePrompt>& ShownFilePrompts() const { return m_shownFilePrompts; }
    std::vector<CString> ShownFilePromptTitles() const;
    std::optional<CString> NextFilePath(const ShownFilePrompt& shown);

    // Clipboard and browser.
    const CString& ClipboardText() const { return m_clipboardText; }
    void RecordClipboardText(const CString& text) { m_clipboardText = text; }
    const std::vector<CString>& OpenedUrls() const { return m_openedUrls; }
    void RecordOpenedUrl(const CString& url) { m_openedUrls.push_back(url); }
    // No browser can be started while set (the address is still recorded).
    void SetBrowserFails(bool fails) { m_browserFails = fails; }
    bool BrowserFails() const { return m_browserFails; }

    // Tray: pretend a notification area is (not) available.
    void SetTrayAvailable(bool available) { m_trayAvailable = available; }
    bool TrayAvailable() const { return m_trayAvailable; }

    // Modeless windows (the progress dialog) fail to be created while set.
    void SetFailWindowCreation(bool fail) { m_failWindowCreation = fail; }
    bool FailWindowCreation() const { return m_failWindowCreation; }

    // Something modal happened that the test did not prepare an answer for.
    int UnexpectedCount() const { return int(m_unexpected.size()); }
    const std::vector<QString>& Unexpected() const { return m_unexpected; }
    void RecordUnexpected(const QString& what) { m_unexpected.push_back(what); }

private:
    bool m_active = false;
    std::deque<int> m_messageAnswers;
    std::vector<ShownMessage> m_shownMessages;
    std::deque<DialogScript> m_dialogScripts;
    std::vector<CString> m_shownDialogTitles;
    std::deque<std::optional<CString>> m_filePaths;
    std::vector<ShownFilePrompt> m_shownFilePrompts;
    std::deque<int> m_fileTypeChoices;
    CString m_clipboardText;
    std::vector<CString> m_openedUrls;
    bool m_trayAvailable = true;
    bool m_browserFails = false;
    bool m_failWindowCreation = false;
    std::vector<QString> m_unexpected;
};

// Turns the seam on for a scope (cleared on entry and exit).
class CModalSeamScope {
public:
    CModalSeamScope() {
        ModalSeam::Instance().Reset();
        ModalSeam::Instance().SetActive(true);
    }
    ~CModalSeamScope() {
        ModalSeam::Instance().SetActive(false);
        ModalSeam::Instance().Reset();
    }
    CModalSeamScope(const CModalSeamScope&) = delete;
    CModalSeamScope& operator=(const CModalSeamScope&) = delete;
    ModalSeam* operator->() const { return &ModalSeam::Instance(); }
};
