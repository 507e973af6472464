#pragma once
// Helpers shared by the dialog machinery: the widget a template control
// becomes, and the label text rules of the program's resources.
#include "DialogTemplate.h"

#include <QString>

class QWidget;

// Creates the widget for one template control (not yet placed).
QWidget* CreateTemplateControl(const ControlTemplate& ctl, QWidget* parent);

// Label texts use "&" as a mnemonic marker and "&&" for an ampersand; labels
// without a buddy show the text with the markers resolved.
QString ResolveMnemonics(const QString& text);

// The rich text of a link label showing `text` (markers resolved) as it
// stands: leading and repeated blanks are kept, which HTML would fold away.
QString HyperlinkHtml(const QString& text);

// Property names kept on control widgets.
inline constexpr char kCtlIdProperty[] = "ctlId";
inline constexpr char kCtlKindProperty[] = "ctlKind";
inline constexpr char kRawTextProperty[] = "rawText";
inline constexpr char kWantReturnProperty[] = "wantReturn";
