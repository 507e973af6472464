#pragma once
// A dialog whose controls follow its size by anchor factors, and which keeps
// its placement in the profile between runs.
#include "Dialog.h"

#include "Profile.h"

#include <QRect>

#include <string>
#include <vector>

// The 44-byte window placement record: length, flags, show command, minimised
// position, maximised position, normal rectangle (left, top, right, bottom);
// all 32-bit little-endian.
struct WindowPlacementRecord {
    static constexpr std::size_t kSize = 44;
    static constexpr int kShowNormal = 1;
    static constexpr int kShowMinimized = 2;
    static constexpr int kShowMaximized = 3;

    int flags = 0;
    int showCmd = kShowNormal;
    QPoint minPosition{-1, -1};
    QPoint maxPosition{-1, -1};
    QRect normal;

    ByteArray ToBytes() const;
    // Empty unless `bytes` is exactly a record of 44 bytes that says so.
    static std::optional<WindowPlacementRecord> FromBytes(const ByteArray& bytes);
};

// The client rectangle of a window with `frame` around it (title bar on top)
// moved and, where it must be, shrunk (not below `minimum`) so that the whole
// frame lies in `area`; a window larger than `area` even at its minimum
// keeps its title bar and left edge inside.
QRect FitWindowToArea(QRect client, QMargins frame, QRect area, QSize minimum = {});

class CResizeDialog : public CDialog {
    Q_OBJECT
public:
    explicit CResizeDialog(const DialogTemplate& tpl, QWidget* parent = nullptr);
    ~CResizeDialog() override;

    // When the dialog grows by (dx, dy) from the size it had when the anchor was
    // set, the control's left edge moves l*dx, top t*dy, right r*dx, bottom b*dy.
    void SetResize(int id, double l, double t, double r, double b);

    // Applies the stored placement (value "WindowPlacement" of `section`) when
    // it is exactly 44 bytes, fitted to the available area of the screen it
    // overlaps most (else the primary screen); without one, a window without
    // owner is fitted to the primary screen and centred there. Remembers the section
    // so that the placement is saved again when the dialog ends (EndDialog).
    bool LoadPlacement(const std::string& section);
    void SavePlacement(const std::string& section);
    WindowPlacementRecord CurrentPlacement() const;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void done(int result) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Anchor {
        QWidget* widget;
        QRect rect;
        QSize dialogSize;
        double l, t, r, b;
    };
    void ApplyAnchors();
    // The frame the desktop puts around the window: measured once shown,
    // estimated before.
    QMargins FrameMargins() const;
    // Moves a window whose frame came out larger than estimated back into
    // its screen's available area, title bar first.
    void KeepFrameReachable();
    static constexpr int kFrameSettleMs = 300;

    std::vector<Anchor> m_anchors;
    std::string m_placementSection;
    bool m_everShown = false;
};
