#include "ModalSeam.h"

#include "Dialog.h"
#include "QtStrings.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>

DialogScript& DialogScript::SetText(int id, const CString& text) {
    DialogStep s;
    s.kind = DialogStep::Kind::SetText;
    s.id = id;
    s.text = text;
    steps.push_back(std::move(s));
    return *this;
}

DialogScript& DialogScript::Check(int id, bool checked) {
    DialogStep s;
    s.kind = DialogStep::Kind::Check;
    s.id = id;
    s.value = checked ? 1 : 0;
    steps.push_back(std::move(s));
    return *this;
}

DialogScript& DialogScript::ChooseCombo(int id, int index) {
    DialogStep s;
    s.kind = DialogStep::Kind::ChooseCombo;
    s.id = id;
    s.value = index;
    steps.push_back(std::move(s));
    return *this;
}

DialogScript& DialogScript::Click(int id) {
    DialogStep s;
    s.kind = DialogStep::Kind::Click;
    s.id = id;
    steps.push_back(std::move(s));
    return *this;
}

DialogScript& DialogScript::Do(std::function<void(CDialog&)> action) {
    DialogStep s;
    s.kind = DialogStep::Kind::Custom;
    s.action = std::move(action);
    steps.push_back(std::move(s));
    return *this;
}

ModalSeam& ModalSeam::Instance() {
    static ModalSeam seam;
    return seam;
}

void ModalSeam::Reset() {
    m_messageAnswers.clear();
    m_shownMessages.clear();
    m_dialogScripts.clear();
    m_shownDialogTitles.clear();
    m_filePaths.clear();
    m_shownFilePrompts.clear();
    m_fileTypeChoices.clear();
    m_clipboardText.clear();
    m_browserFails = false;
    m_openedUrls.clear();
    m_trayAvailable = true;
    m_failWindowCreation = false;
    m_unexpected.clear();
}

std::optional<int> ModalSeam::NextFileTypeChoice() {
    if (m_fileTypeChoices.empty()) return std::nullopt;
    const int index = m_fileTypeChoices.front();
    m_fileTypeChoices.pop_front();
    return index;
}

int ModalSeam::NextMessageBoxAnswer(const ShownMessage& shown) {
    m_shownMessages.push_back(shown);
    if (!m_messageAnswers.empty()) {
        const int answer = m_messageAnswers.front();
        m_messageAnswers.pop_front();
        return answer;
    }
    // A plain OK box needs no prepared answer; a question does.
    if ((shown.type & 0x0F) == 0) return 1;
    RecordUnexpected(QStringLiteral("message box without an answer: ") + ToQString(shown.text));
    return 2;
}

std::vector<CString> ModalSeam::ShownFilePromptTitles() const {
    std::vector<CString> titles;
    for (const ShownFilePrompt& p : m_shownFilePrompts) titles.push_back(p.title);
    return titles;
}

std::optional<CString> ModalSeam::NextFilePath(const ShownFilePrompt& shown) {
    m_shownFilePrompts.push_back(shown);
    if (m_filePaths.empty()) {
        RecordUnexpected(QStringLiteral("file prompt without an answer: ") + ToQString(shown.title));
        return std::nullopt;
    }
    std::optional<CString> path = m_filePaths.front();
    m_filePaths.pop_front();
    return path;
}

namespace {

void PlayStep(CDialog& dlg, const DialogStep& step, ModalSeam& seam) {
    QWidget* w = step.kind == DialogStep::Kind::Custom ? nullptr : dlg.GetDlgItem(step.id);
    if (step.kind != DialogStep::Kind::Custom && step.id != IDOK && step.id != IDCANCEL && !w) {
        seam.RecordUnexpected(QStringLiteral("no control %1 in dialog %2").arg(step.id).arg(dlg.windowTitle()));
        return;
    }
    switch (step.kind) {
    case DialogStep::Kind::SetText:
        if (auto* combo = qobject_cast<QComboBox*>(w); combo && combo->lineEdit()) {
            // As if typed: the edit field changes and the dialog hears of it.
            combo->lineEdit()->setText(ToQString(step.text));
            emit combo->lineEdit()->textEdited(combo->lineEdit()->text());
        } else {
            dlg.SetDlgItemText(step.id, step.text);
        }
        break;
    case DialogStep::Kind::Check:
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            if (b->isChecked() != (step.value != 0)) b->click();
        }
        break;
    case DialogStep::Kind::ChooseCombo:
        if (auto* combo = qobject_cast<QComboBox*>(w)) {
            combo->setCurrentIndex(step.value);
            emit combo->activated(combo->currentIndex());
        }
        break;
    case DialogStep::Kind::Click:
        if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            b->click();
        } else if (step.id == IDOK) {
            dlg.OnOK();
        } else if (step.id == IDCANCEL) {
            dlg.OnCancel();
        }
        break;
    case DialogStep::Kind::Custom:
        if (step.action) step.action(dlg);
        break;
    }
}

} // namespace

int ModalSeam::RunDialog(CDialog& dlg) {
    dlg.BeginRun();
    dlg.InitDialog();
    m_shownDialogTitles.push_back(dlg.GetWindowText());
    if (dlg.IsEnded()) return dlg.GetResult();
    dlg.SetInitialFocus();
    dlg.show();
    QApplication::processEvents();
    if (m_dialogScripts.empty()) {
        RecordUnexpected(QStringLiteral("dialog without a script: ") + dlg.windowTitle());
        dlg.reject();
    } else {
        const DialogScript script = std::move(m_dialogScripts.front());
        m_dialogScripts.pop_front();
        for (const DialogStep& step : script.steps) {
            PlayStep(dlg, step, *this);
            QApplication::processEvents();
            if (dlg.IsEnded()) break;
        }
        if (!dlg.IsEnded()) RecordUnexpected(QStringLiteral("dialog still open after its script: ") + dlg.windowTitle());
    }
    if (!dlg.IsEnded()) dlg.EndDialog(IDCANCEL);
    dlg.hide();
    return dlg.GetResult();
}
