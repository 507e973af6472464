#include "DialogControls.h"

#include "UpDownCtrl.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>

QString ResolveMnemonics(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'&') {
            if (i + 1 < text.size() && text[i + 1] == u'&') {
                out += u'&';
                ++i;
            }
            continue;
        }
        out += text[i];
    }
    return out;
}

QString HyperlinkHtml(const QString& text) {
    const QString escaped = ResolveMnemonics(text).toHtmlEscaped();
    QString kept;
    kept.reserve(escaped.size());
    for (qsizetype i = 0; i < escaped.size(); ++i) {
        // A blank at the start or after another blank would be dropped; a
        // single blank between words stays a place where the line may break.
        const bool folded = escaped[i] == u' ' && (i == 0 || escaped[i - 1] == u' ' || i + 1 == escaped.size());
        kept += folded ? QStringLiteral("&nbsp;") : QString(escaped[i]);
    }
    return QStringLiteral("<a href=\"#\">%1</a>").arg(kept);
}

namespace {

QLabel* MakeLabel(const ControlTemplate& ctl, QWidget* parent, Qt::Alignment horizontal) {
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setAlignment(horizontal | Qt::AlignTop);
    label->setProperty(kRawTextProperty, ctl.text);
    label->setText(ResolveMnemonics(ctl.text));
    return label;
}

} // namespace

QWidget* CreateTemplateControl(const ControlTemplate& ctl, QWidget* parent) {
    QWidget* w = nullptr;
    switch (ctl.kind) {
    case CtlKind::GroupBox:
        w = new QGroupBox(ctl.text, parent);
        break;
    case CtlKind::PushButton:
    case CtlKind::DefPushButton: {
        auto* b = new QPushButton(ctl.text, parent);
        b->setDefault(ctl.kind == CtlKind::DefPushButton);
        b->setAutoDefault(true);
        w = b;
        break;
    }
    case CtlKind::Edit: {
        auto* e = new QLineEdit(ctl.text, parent);
        e->setReadOnly((ctl.flags & CF_READONLY) != 0);
        w = e;
        break;
    }
    case CtlKind::MultiLineEdit: {
        auto* e = new QPlainTextEdit(parent);
        e->setPlainText(ctl.text);
        e->setReadOnly((ctl.flags & CF_READONLY) != 0);
        e->setLineWrapMode((ctl.flags & CF_HSCROLL) ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
        e->setHorizontalScrollBarPolicy((ctl.flags & CF_HSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        e->setVerticalScrollBarPolicy((ctl.flags & CF_VSCROLL) ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAsNeeded);
        e->setTabChangesFocus(true);
        e->setProperty(kWantReturnProperty, (ctl.flags & CF_WANTRETURN) != 0);
        w = e;
        break;
    }
    case CtlKind::CheckBox:
        w = new QCheckBox(ctl.text, parent);
        break;
    case CtlKind::RadioButton:
        w = new QRadioButton(ctl.text, parent);
        break;
    case CtlKind::ComboDropDown:
    case CtlKind::ComboDropList: {
        auto* c = new QComboBox(parent);
        c->setEditable(ctl.kind == CtlKind::ComboDropDown);
        c->setInsertPolicy(QComboBox::NoInsert);
        c->setMaxVisibleItems(30);
        w = c;
        break;
    }
    case CtlKind::Static:
        w = MakeLabel(ctl, parent, Qt::AlignLeft);
        break;
    case CtlKind::StaticCenter:
        w = MakeLabel(ctl, parent, Qt::AlignHCenter);
        break;
    case CtlKind::StaticRight:
        w = MakeLabel(ctl, parent, Qt::AlignRight);
        break;
    case CtlKind::Picture: {
        auto* label = new QLabel(parent);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        w = label;
        break;
    }
    case CtlKind::TabControl:
        w = new QTabWidget(parent);
        break;
    case CtlKind::UpDown:
        w = new CUpDownCtrl(parent);
        break;
    case CtlKind::ProgressBar: {
        auto* bar = new QProgressBar(parent);
        bar->setRange(0, 100);
        bar->setValue(0);
        bar->setTextVisible(false);
        w = bar;
        break;
    }
    case CtlKind::EtchedLine: {
        auto* line = new QFrame(parent);
        line->setFrameShape(QFrame::HLine);
        line->setFrameShadow(QFrame::Sunken);
        w = line;
        break;
    }
    case CtlKind::Hyperlink: {
        auto* link = new QLabel(parent);
        link->setTextFormat(Qt::RichText);
        link->setProperty(kRawTextProperty, ctl.text);
        link->setText(HyperlinkHtml(ctl.text));
        link->setTextInteractionFlags(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
        link->setCursor(Qt::PointingHandCursor);
        w = link;
        break;
    }
    case CtlKind::ColorPicker:
        w = new QPushButton(ctl.text, parent);
        static_cast<QPushButton*>(w)->setAutoDefault(false);
        break;
    case CtlKind::ListView:
    case CtlKind::Custom: {
        auto* frame = new QFrame(parent);
        frame->setFrameShape(QFrame::StyledPanel);
        w = frame;
        break;
    }
    }
    return w;
}
