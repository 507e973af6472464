#include "Dialog.h"

#include "DataExchange.h"
#include "DialogControls.h"
#include "ModalSeam.h"
#include "QtStrings.h"
#include "UpDownCtrl.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTextBlock>
#include <QTextDocument>
#include <QWindow>

#include <cmath>

namespace {

// Rounds a*b/c half away from zero, like the system's dialog unit conversion.
int MulDiv(int a, int b, int c) {
    const long long p = static_cast<long long>(a) * b;
    const long long half = c / 2;
    return int(p >= 0 ? (p + half) / c : (p - half) / c);
}

QFont DialogFont(const DialogTemplate& tpl) {
    // The template's face ("MS Shell Dlg", "Arial") may not exist here: the
    // platform's UI font at the template's size keeps the look native.
    QFont font = QApplication::font();
    font.setPointSize(tpl.fontPoints > 0 ? tpl.fontPoints : 8);
    return font;
}

bool IsComboKind(CtlKind kind) { return kind == CtlKind::ComboDropDown || kind == CtlKind::ComboDropList; }

} // namespace

CDialog::CDialog(const DialogTemplate& tpl, QWidget* parent) : QDialog(parent), m_template(tpl) {
    setFont(DialogFont(m_template));
    const QFontMetrics fm(font());
    const QString alphabet = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    m_baseX = std::max(1, (fm.horizontalAdvance(alphabet) / 26 + 1) / 2);
    m_baseY = std::max(1, fm.height());
    setWindowTitle(m_template.caption);
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint |
                   (m_template.resizable ? Qt::WindowMaximizeButtonHint : Qt::WindowType(0)));
    const QSize client(DluToPixelsX(m_template.cx), DluToPixelsY(m_template.cy));
    resize(client);
    if (m_template.resizable) {
        setMinimumSize(client);
        setSizeGripEnabled(true);
    } else {
        setFixedSize(client);
    }
    BuildControls();
}

CDialog::~CDialog() = default;

int CDialog::DluToPixelsX(int x) const { return MulDiv(x, m_baseX, 4); }
int CDialog::DluToPixelsY(int y) const { return MulDiv(y, m_baseY, 8); }

QRect CDialog::MapDialogRect(QRect dlu) const {
    return QRect(DluToPixelsX(dlu.x()), DluToPixelsY(dlu.y()), DluToPixelsX(dlu.width()),
                 DluToPixelsY(dlu.height()));
}

void CDialog::BuildControls() {
    QButtonGroup* radioGroup = nullptr;
    QWidget* previous = nullptr;
    for (const ControlTemplate& ctl : m_template.controls) {
        QWidget* w = CreateTemplateControl(ctl, this);
        w->setObjectName(QString::number(ctl.id));
        w->setProperty(kCtlIdProperty, ctl.id);
        w->setProperty(kCtlKindProperty, int(ctl.kind));
        QRect r = MapDialogRect(QRect(ctl.x, ctl.y, ctl.cx, ctl.cy));
        if (IsComboKind(ctl.kind)) {
            // The template's height includes the drop-down list; the box itself is one line high.
            r.setHeight(std::max(w->sizeHint().height(), DluToPixelsY(12)));
        }
        if (ctl.kind == CtlKind::CheckBox || ctl.kind == CtlKind::RadioButton || ctl.kind == CtlKind::Edit) {
            // Never clip a one-line control: grow it about its centre to the height its font needs.
            const int need = w->sizeHint().height();
            if (r.height() < need) r.adjust(0, -(need - r.height()) / 2, 0, need - r.height() - (need - r.height()) / 2);
        }
        if (ctl.kind == CtlKind::UpDown) {
            // The arrows take the right end of the edit box before them, which becomes their buddy.
            if (auto* buddy = qobject_cast<QLineEdit*>(previous)) {
                const QRect b = buddy->geometry();
                const int width = std::min(r.width(), b.width() / 2);
                buddy->setGeometry(b.x(), b.y(), b.width() - width, b.height());
                r = QRect(b.right() - width + 1, b.y(), width, b.height());
                static_cast<CUpDownCtrl*>(w)->SetBuddy(buddy);
            }
        }
        w->setGeometry(r);
        if (ctl.flags & CF_DISABLED) w->setEnabled(false);
        if (ctl.flags & CF_HIDDEN) w->setHidden(true);
        if (ctl.kind == CtlKind::GroupBox) w->lower();
        if (ctl.kind == CtlKind::RadioButton) {
            if (!radioGroup || (ctl.flags & CF_GROUP)) {
                radioGroup = new QButtonGroup(this);
                radioGroup->setExclusive(true);
            }
            radioGroup->addButton(static_cast<QAbstractButton*>(w));
        } else {
            radioGroup = nullptr;
        }
        if (ctl.id != IDC_STATIC && !m_items.count(ctl.id)) m_items[ctl.id] = w;
        m_controlWidgets.push_back(w);
        ConnectControl(w, ctl);
        previous = w;
    }
    SetTabOrder();
    SetLabelBuddies();
}

namespace {
// Boxes a person types into or chooses from, which a label names.
bool IsLabelledKind(CtlKind kind) {
    return kind == CtlKind::Edit || kind == CtlKind::MultiLineEdit || kind == CtlKind::ComboDropDown ||
           kind == CtlKind::ComboDropList;
}
bool IsStaticKind(CtlKind kind) {
    return kind == CtlKind::Static || kind == CtlKind::StaticCenter || kind == CtlKind::StaticRight;
}
} // namespace

void CDialog::SetLabelBuddies() {
    // The label of a box is the static text written before it in the
    // template, as a screen reader and the label's access key expect. A box
    // right after the option that enables it ("Words Typed Below") is named
    // by that option, one inside a titled group by the title. A box with
    // nothing before it takes the static text after it in its group.
    const auto& controls = m_template.controls;
    const auto nameBy = [](QWidget* box, const QString& text) {
        if (box->accessibleName().isEmpty()) box->setAccessibleName(ResolveMnemonics(text));
    };
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (!IsLabelledKind(controls[i].kind)) continue;
        QWidget* box = m_controlWidgets[i];
        const QWidget* group = nullptr;
        bool labelled = false;
        for (std::size_t j = i; j-- > 0 && !labelled;) {
            const ControlTemplate& before = controls[j];
            const bool hasText = !before.text.trimmed().isEmpty();
            if (IsStaticKind(before.kind)) {
                auto* label = qobject_cast<QLabel*>(m_controlWidgets[j]);
                if (label && hasText) {
                    label->setBuddy(box);
                    // With a buddy the label shows its access key instead of the raw "&".
                    label->setText(before.text);
                    labelled = true;
                }
                break;
            }
            if ((before.kind == CtlKind::RadioButton || before.kind == CtlKind::CheckBox) && j + 1 == i && hasText) {
                nameBy(box, before.text);
                labelled = true;
            } else if (before.kind == CtlKind::GroupBox) {
                if (m_controlWidgets[j]->geometry().contains(box->geometry())) group = m_controlWidgets[j];
                if (group && hasText) {
                    nameBy(box, before.text);
                    labelled = true;
                }
                break;
            } else if (m_controlWidgets[j]->focusPolicy() != Qt::NoFocus) {
                break;
            }
        }
        if (labelled || !group) continue;
        for (std::size_t j = i + 1; j < controls.size(); ++j) {
            auto* label = qobject_cast<QLabel*>(m_controlWidgets[j]);
            if (!IsStaticKind(controls[j].kind) || !label || !group->geometry().contains(label->geometry())) break;
            if (controls[j].text.trimmed().isEmpty()) continue;
            label->setBuddy(box);
            label->setText(controls[j].text);
            break;
        }
    }
}

void CDialog::SetTabOrder() {
    QWidget* last = nullptr;
    for (QWidget* w : m_controlWidgets) {
        if (w->focusPolicy() == Qt::NoFocus) continue;
        if (last) QWidget::setTabOrder(last, w);
        last = w;
    }
}

void CDialog::ConnectControl(QWidget* w, const ControlTemplate& ctl) {
    const int id = ctl.id;
    switch (ctl.kind) {
    case CtlKind::PushButton:
    case CtlKind::DefPushButton:
    case CtlKind::ColorPicker:
        connect(static_cast<QPushButton*>(w), &QPushButton::clicked, this, [this, id] { OnButtonClicked(id); });
        break;
    case CtlKind::CheckBox:
        // The state, not the click: a key, a click and assistive technology's
        // Toggle (which clicks nothing) must all be heard.
        connect(static_cast<QAbstractButton*>(w), &QAbstractButton::toggled, this, [this, id] {
            if (m_writingControls == 0) OnControlChanged(id);
        });
        break;
    case CtlKind::RadioButton:
        // The radio that became checked; the one that lost it says nothing more.
        connect(static_cast<QAbstractButton*>(w), &QAbstractButton::toggled, this, [this, id](bool on) {
            if (on && m_writingControls == 0) OnControlChanged(id);
        });
        break;
    case CtlKind::Edit:
        connect(static_cast<QLineEdit*>(w), &QLineEdit::textChanged, this, [this, id] { OnControlChanged(id); });
        break;
    case CtlKind::MultiLineEdit:
        connect(static_cast<QPlainTextEdit*>(w), &QPlainTextEdit::textChanged, this,
                [this, id] { OnControlChanged(id); });
        w->installEventFilter(this);
        break;
    case CtlKind::ComboDropDown:
    case CtlKind::ComboDropList: {
        auto* combo = static_cast<QComboBox*>(w);
        // Every change of the selection but the dialog's own UpdateData(false):
        // the mouse, a key, assistive technology and the program itself.
        connect(combo, &QComboBox::currentIndexChanged, this, [this, id] {
            if (m_writingControls == 0) OnControlChanged(id);
        });
        if (QLineEdit* edit = combo->lineEdit())
            connect(edit, &QLineEdit::textEdited, this, [this, id] { OnControlChanged(id); });
        break;
    }
    case CtlKind::Hyperlink:
        connect(static_cast<QLabel*>(w), &QLabel::linkActivated, this, [this, id] { OnCommand(id); });
        break;
    default:
        break;
    }
}

void CDialog::OnButtonClicked(int id) {
    if (id == IDOK)
        OnOK();
    else if (id == IDCANCEL)
        OnCancel();
    else
        OnCommand(id);
}

bool CDialog::eventFilter(QObject* watched, QEvent* event) {
    // A multi-line edit without "want return" leaves Enter to the default button.
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        auto* edit = qobject_cast<QPlainTextEdit*>(watched);
        if (edit && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) &&
            !(key->modifiers() & Qt::ControlModifier) && !edit->property(kWantReturnProperty).toBool()) {
            for (QWidget* w : m_controlWidgets) {
                auto* button = qobject_cast<QPushButton*>(w);
                if (button && button->isDefault() && button->isVisible() && button->isEnabled()) {
                    button->click();
                    return true;
                }
            }
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

void CDialog::BeginRun() {
    m_ended = false;
    m_result = IDCANCEL;
}

void CDialog::SetInitialFocus() {
    QWidget* target = focusWidget();
    if (!target || target == this) {
        for (QWidget* w : m_controlWidgets) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isEnabled() && !w->isHidden()) {
                target = w;
                w->setFocus(Qt::OtherFocusReason);
                break;
            }
        }
    }
    // A box that opens with a remembered value is replaced by what is typed,
    // not added to: "4" typed into a box holding 2 means 4.
    if (auto* edit = qobject_cast<QLineEdit*>(target)) {
        edit->selectAll();
    } else if (auto* combo = qobject_cast<QComboBox*>(target); combo && combo->lineEdit()) {
        combo->lineEdit()->selectAll();
    }
}

void CDialog::InitDialog() {
    // The dialog sets its controls up: filling a combo selects its first
    // item, which is no change to report back.
    ++m_writingControls;
    const auto done = qScopeGuard([this] { --m_writingControls; });
    OnInitDialog();
}

int CDialog::DoModal() {
    if (ModalSeam::Instance().IsActive()) return ModalSeam::Instance().RunDialog(*this);
    BeginRun();
    InitDialog();
    if (m_ended) return m_result;
    SetInitialFocus();
    m_inModalLoop = true;
    exec();
    m_inModalLoop = false;
    return m_result;
}

bool CDialog::Create(QWidget* owner) {
    const ModalSeam& seam = ModalSeam::Instance();
    if (seam.IsActive() && seam.FailWindowCreation()) return false;
    BeginRun();
    InitDialog();
    if (m_ended) return false;
    SetInitialFocus();
    if (owner) {
        winId();
        QWidget* ownerWindow = owner->window();
        if (windowHandle() && ownerWindow->windowHandle()) windowHandle()->setTransientParent(ownerWindow->windowHandle());
    }
    show();
    return true;
}

bool CDialog::OnInitDialog() {
    UpdateData(false);
    return true;
}

void CDialog::OnOK() {
    if (UpdateData(true)) EndDialog(IDOK);
}

void CDialog::OnCancel() { EndDialog(IDCANCEL); }

void CDialog::OnCommand(int) {}

void CDialog::OnControlChanged(int) {}

void CDialog::DoDataExchange(CDataExchange&) {}

bool CDialog::UpdateData(bool saveAndValidate) {
    // Filling the controls from the members is no change to report back.
    if (!saveAndValidate) ++m_writingControls;
    const auto written = qScopeGuard([this, saveAndValidate] {
        if (!saveAndValidate) --m_writingControls;
    });
    CDataExchange dx(this, saveAndValidate);
    DoDataExchange(dx);
    return !dx.Failed();
}

void CDialog::EndDialog(int result) {
    m_ended = true;
    m_result = result;
    done(result);
}

void CDialog::reject() { OnCancel(); }

void CDialog::accept() { OnOK(); }

QWidget* CDialog::GetDlgItem(int id) const {
    const auto it = m_items.find(id);
    return it == m_items.end() ? nullptr : it->second;
}

CString CDialog::GetDlgItemText(int id) const {
    QWidget* w = GetDlgItem(id);
    if (!w) return {};
    if (auto* e = qobject_cast<QLineEdit*>(w)) return ToCString(e->text());
    if (auto* e = qobject_cast<QPlainTextEdit*>(w)) {
        // The rows as the document holds them, separated by CR LF as the
        // program's callers expect. toPlainText() would turn no-break spaces
        // into blanks and line separators (U+2028) into row breaks.
        QString text;
        for (QTextBlock block = e->document()->begin(); block.isValid(); block = block.next()) {
            if (block != e->document()->begin()) text += QStringLiteral("\r\n");
            text += block.text();
        }
        return ToCString(text);
    }
    if (auto* c = qobject_cast<QComboBox*>(w)) return ToCString(c->currentText());
    if (auto* b = qobject_cast<QAbstractButton*>(w)) return ToCString(b->text());
    if (auto* g = qobject_cast<QGroupBox*>(w)) return ToCString(g->title());
    if (auto* l = qobject_cast<QLabel*>(w)) {
        const QVariant raw = l->property(kRawTextProperty);
        return ToCString(raw.isValid() ? raw.toString() : l->text());
    }
    return ToCString(w->windowTitle());
}

void CDialog::SetDlgItemText(int id, const CString& text) {
    QWidget* w = GetDlgItem(id);
    if (!w) return;
    const QString q = ToQString(text);
    if (auto* e = qobject_cast<QLineEdit*>(w)) {
        e->setText(q);
    } else if (auto* e2 = qobject_cast<QPlainTextEdit*>(w)) {
        QString plain = q;
        plain.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        e2->setPlainText(plain);
    } else if (auto* c = qobject_cast<QComboBox*>(w)) {
        if (c->isEditable()) c->setEditText(q);
    } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
        b->setText(q);
    } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
        g->setTitle(q);
    } else if (auto* l = qobject_cast<QLabel*>(w)) {
        l->setProperty(kRawTextProperty, q);
        if (l->textFormat() == Qt::RichText)
            l->setText(HyperlinkHtml(q));
        else
            l->setText(l->buddy() ? q : ResolveMnemonics(q));
    } else {
        w->setWindowTitle(q);
    }
}

void CDialog::SetWindowText(const CString& text) { setWindowTitle(ToQString(text)); }

CString CDialog::GetWindowText() const { return ToCString(windowTitle()); }

QWidget* CDialog::ReplaceDlgItem(int id, QWidget* widget) {
    QWidget* old = GetDlgItem(id);
    if (!old || !widget) return nullptr;
    widget->setParent(this);
    widget->setObjectName(QString::number(id));
    widget->setProperty(kCtlIdProperty, id);
    widget->setGeometry(old->geometry());
    widget->setEnabled(old->isEnabled());
    widget->setVisible(!old->isHidden());
    widget->stackUnder(old);
    for (QWidget*& w : m_controlWidgets)
        if (w == old) w = widget;
    m_items[id] = widget;
    delete old;
    SetTabOrder();
    return widget;
}

const ControlTemplate* CDialog::FindControlTemplate(int id) const {
    for (const ControlTemplate& ctl : m_template.controls)
        if (ctl.id == id) return &ctl;
    return nullptr;
}

std::vector<int> CDialog::RadioGroup(int firstId) const {
    std::vector<int> ids;
    const auto& controls = m_template.controls;
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (controls[i].id != firstId || controls[i].kind != CtlKind::RadioButton) continue;
        for (std::size_t j = i; j < controls.size(); ++j) {
            if (controls[j].kind != CtlKind::RadioButton) break;
            if (j > i && (controls[j].flags & CF_GROUP)) break;
            ids.push_back(controls[j].id);
        }
        break;
    }
    return ids;
}
