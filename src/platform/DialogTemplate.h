#pragma once
// Dialog templates: the program declares each dialog as a table of controls
// placed in dialog units, the way its resources describe them; CDialog turns
// the table into Qt widgets.
#include <QString>

#include <vector>

enum class CtlKind {
    GroupBox,
    PushButton,
    DefPushButton,
    Edit,
    MultiLineEdit,
    CheckBox,
    RadioButton,
    ComboDropDown /*editable*/,
    ComboDropList /*list only*/,
    Static,
    StaticCenter,
    StaticRight,
    Picture,
    ListView,
    TabControl,
    UpDown,
    ProgressBar,
    EtchedLine,
    Hyperlink,
    ColorPicker,
    Custom
};

// Control flags.
constexpr unsigned CF_GROUP = 0x0001;      // starts a new group (radio groups end at the next one)
constexpr unsigned CF_DISABLED = 0x0002;
constexpr unsigned CF_HIDDEN = 0x0004;
constexpr unsigned CF_HSCROLL = 0x0008;    // multi-line edit: no word wrap, horizontal scroll bar
constexpr unsigned CF_VSCROLL = 0x0010;
constexpr unsigned CF_WANTRETURN = 0x0020; // multi-line edit: Enter starts a new line
constexpr unsigned CF_READONLY = 0x0040;
constexpr unsigned CF_NOSORT = 0x0080;     // accepted for fidelity; combo boxes never sort here

struct ControlTemplate {
    int id;
    CtlKind kind;
    QString text;
    int x, y, cx, cy;
    unsigned flags = 0;
};

struct DialogTemplate {
    int id;
    QString caption;
    int cx, cy;
    QString fontFace;
    int fontPoints;
    bool resizable;
    std::vector<ControlTemplate> controls;
};
