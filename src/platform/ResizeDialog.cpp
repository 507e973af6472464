/*
 * Turns window placements into a fixed 44-byte little-endian record and back, and provides a
 * dialog that moves its controls by anchor factors on every resize. LoadPlacement reads the record
 * from the profile, picks the screen it overlaps most and fits the rectangle into that screen's
 * available area, using an estimated frame because the window is not shown yet. For an ownerless
 * dialog with a placement section, the first showEvent schedules KeepFrameReachable to fit again
 * with the real frame. done saves the current placement under the same section, but only once the
 * dialog has been shown.
 */
#include "ResizeDialog.h"

#include "PlatformProfile.h"

#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QTimer>

#include <cmath>

namespace {

// The low byte comes first: 258 becomes 02 01 00 00, and a negative value is written as its
// two's-complement bits.
void PutInt(ByteArray& out, int v) {
    const auto u = static_cast<std::uint32_t>(v);
    for (int i = 0; i < 4; ++i) out.push_back(std::uint8_t((u >> (8 * i)) & 0xFF));
}

// Needs at+4 <= in.size(); FromBytes checks the total size before reading.
int GetInt(const ByteArray& in, std::size_t at) {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= std::uint32_t(in[at + std::size_t(i)]) << (8 * i);
    return static_cast<int>(u);
}

} // namespace

ByteArray WindowPlacementRecord::ToBytes() const {
    ByteArray out;
    out.reserve(kSize);
    // The first field is the record's own length, 44; FromBytes checks the overall size and skips
    // this field.
    PutInt(out, int(kSize));
    PutInt(out, flags);
    PutInt(out, showCmd);
    PutInt(out, minPosition.x());
    PutInt(out, minPosition.y());
    PutInt(out, maxPosition.x());
    PutInt(out, maxPosition.y());
    PutInt(out, normal.left());
    PutInt(out, normal.top());
    // Right and bottom are stored as left plus width and top plus height: a rectangle 100 wide at
    // x 10 stores 110 here.
    PutInt(out, normal.left() + normal.width());
    PutInt(out, normal.top() + normal.height());
    return out;
}

std::optional<WindowPlacementRecord> WindowPlacementRecord::FromBytes(const ByteArray& bytes) {
    if (bytes.size() != kSize) return std::nullopt;
    WindowPlacementRecord rec;
    rec.flags = GetInt(bytes, 4);
    rec.showCmd = GetInt(bytes, 8);
    rec.minPosition = QPoint(GetInt(bytes, 12), GetInt(bytes, 16));
    rec.maxPosition = QPoint(GetInt(bytes, 20), GetInt(bytes, 24));
    // The values are read into long long, so right - left cannot overflow int even for INT_MIN and
    // INT_MAX.
    const long long left = GetInt(bytes, 28), top = GetInt(bytes, 32);
    const long long right = GetInt(bytes, 36), bottom = GetInt(bytes, 40);
    // Stored values are outside input: a rectangle must be sane before it is used.
    constexpr long long kLimit = 100000;
    // A record with left 10 and right 5, or a width of 200000, is refused; the next check keeps
    // the top-left corner within 100000 of the origin.
    if (right <= left || bottom <= top || right - left > kLimit || bottom - top > kLimit) return std::nullopt;
    if (std::llabs(left) > kLimit || std::llabs(top) > kLimit) return std::nullopt;
    rec.normal = QRect(int(left), int(top), int(right - left), int(bottom - top));
    return rec;
}

CResizeDialog::CResizeDialog(const DialogTemplate& tpl, QWidget* parent) : CDialog(tpl, parent) {}

CResizeDialog::~CResizeDialog() = default;

void CResizeDialog::SetResize(int id, double l, double t, double r, double b) {
    QWidget* w = GetDlgItem(id);
    if (!w) return;
    for (Anchor& a : m_anchors) {
        if (a.widget == w) {
            // Setting an anchor again for the same control replaces it and takes a new baseline
            // from the control's current geometry and the dialog's current size.
            a = {w, w->geometry(), size(), l, t, r, b};
            return;
        }
    }
    m_anchors.push_back({w, w->geometry(), size(), l, t, r, b});
}

void CResizeDialog::ApplyAnchors() {
    for (const Anchor& a : m_anchors) {
        // Growth is measured from the size stored with the anchor: with factors 0, 0, 1, 1 and dx
        // 50, the right edge moves 50 while the left edge stays.
        const double dx = width() - a.dialogSize.width();
        const double dy = height() - a.dialogSize.height();
        const int left = a.rect.left() + int(std::lround(a.l * dx));
        const int top = a.rect.top() + int(std::lround(a.t * dy));
        const int right = a.rect.left() + a.rect.width() + int(std::lround(a.r * dx));
        const int bottom = a.rect.top() + a.rect.height() + int(std::lround(a.b * dy));
        // When a shrink makes edges cross, the size is clamped to zero instead of going negative.
        a.widget->setGeometry(left, top, std::max(0, right - left), std::max(0, bottom - top));
    }
}

void CResizeDialog::resizeEvent(QResizeEvent* event) {
    CDialog::resizeEvent(event);
    ApplyAnchors();
}

WindowPlacementRecord CResizeDialog::CurrentPlacement() const {
    WindowPlacementRecord rec;
    rec.showCmd = isMaximized() ? WindowPlacementRecord::kShowMaximized
                  : isMinimized() ? WindowPlacementRecord::kShowMinimized
                                  : WindowPlacementRecord::kShowNormal;
    // A maximised or minimised window stores its restored rectangle when Qt knows one, so the next
    // run does not start at full-screen size.
    const QRect normal = (isMaximized() || isMinimized()) && normalGeometry().isValid() ? normalGeometry() : geometry();
    rec.normal = normal;
    return rec;
}

QRect FitWindowToArea(QRect client, QMargins frame, QRect area, QSize minimum) {
    // An empty area leaves the rectangle unchanged.
    if (area.isEmpty()) return client;
    const QSize room = area.size().shrunkBy(frame);
    // The size is first bounded to the room inside the frame and then raised to the minimum, so
    // the minimum wins and may leave a window larger than the area.
    client.setSize(client.size().boundedTo(room).expandedTo(minimum));
    const QRect outer = client.marginsAdded(frame);
    QPoint shift;
    if (outer.right() > area.right()) shift.rx() = area.right() - outer.right();
    if (outer.bottom() > area.bottom()) shift.ry() = area.bottom() - outer.bottom();
    // The left edge and the title bar win over the right and bottom edges.
    if (outer.left() + shift.x() < area.left()) shift.rx() = area.left() - outer.left();
    if (outer.top() + shift.y() < area.top()) shift.ry() = area.top() - outer.top();
    return client.translated(shift);
}

QMargins CResizeDialog::FrameMargins() const {
    // Shown: what the desktop reports (nothing where it draws no frame).
    const QRect frame = frameGeometry(), inner = geometry();
    if (m_everShown)
        return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                frame.bottom() - inner.bottom()};
    // Not shown yet: a title bar of about a line of text and a thin border;
    // once shown, the real frame is checked again (KeepFrameReachable).
    const int line = fontMetrics().height();
    // With a 15-pixel line the border is max(4, 5) = 5, giving margins of 5, 25, 5 and 5.
    const int border = std::max(4, line / 3);
    return {border, line + 2 * border, border, border};
}

bool CResizeDialog::LoadPlacement(const std::string& section) {
    m_placementSection = section;
    std::optional<WindowPlacementRecord> rec;
    if (const std::optional<ByteArray> bytes = AppProfile().GetProfileBinary(section, "WindowPlacement"))
        rec = WindowPlacementRecord::FromBytes(*bytes);
    // A dialog without a stored placement opens where Qt puts it, over its owner.
    if (!rec && parentWidget()) return false;
    // The screen the stored placement overlaps most; placed elsewhere (a
    // screen since removed, another resolution or scale) it comes to the primary one.
    const QScreen* target = QGuiApplication::primaryScreen();
    if (rec) {
        long long best = 0;
        for (const QScreen* screen : QGuiApplication::screens()) {
            const QRect common = screen->availableGeometry().intersected(rec->normal);
            // The area is computed in long long. With equal overlap the earlier screen in the list
            // is kept, and with no overlap at all the primary screen stays.
            const long long overlap = common.isEmpty() ? 0 : 1LL * common.width() * common.height();
            if (overlap > best) {
                best = overlap;
                target = screen;
            }
        }
    }
    QRect r = rec ? rec->normal : QRect(QPoint(), size());
    // A dialog that cannot be resized keeps only the stored position, not the stored size.
    if (!Template().resizable) r.setSize(size());
    r.setSize(r.size().expandedTo(minimumSize()));
    if (target) {
        const QRect area = target->availableGeometry();
        // Without a record this runs only for an ownerless dialog, which is centred on the primary
        // screen before fitting.
        if (!rec) r.moveCenter(area.center());
        r = FitWindowToArea(r, FrameMargins(), area, minimumSize());
    }
    // With no record and no screen, the geometry is left to Qt.
    if (!rec && !target) return false;
    setGeometry(r);
    if (!rec) return false;
    // Maximised is restored only for a resizable dialog; the normal rectangle is set first, so
    // leaving the maximised state returns to it.
    if (rec->showCmd == WindowPlacementRecord::kShowMaximized && Template().resizable)
        setWindowState(windowState() | Qt::WindowMaximized);
    else if (rec->showCmd == WindowPlacementRecord::kShowMinimized)
        setWindowState(windowState() | Qt::WindowMinimized);
    return true;
}

void CResizeDialog::SavePlacement(const std::string& section) {
    // done passes the remembered section, which is empty when LoadPlacement was never called, and
    // then nothing is written.
    if (section.empty()) return;
    AppProfile().WriteProfileBinary(section, "WindowPlacement", CurrentPlacement().ToBytes());
}

void CResizeDialog::done(int result) {
    // The placement is read while the window still has it.
    if (m_everShown) SavePlacement(m_placementSection);
    CDialog::done(result);
}

void CResizeDialog::showEvent(QShowEvent* event) {
    CDialog::showEvent(event);
    // Only the first show schedules a refit, and only for an ownerless dialog with a placement
    // section.
    const bool first = !m_everShown;
    m_everShown = true;
    // The desktop's frame is known a moment after the window shows.
    if (first && !parentWidget() && !m_placementSection.empty())
        QTimer::singleShot(kFrameSettleMs, this, &CResizeDialog::KeepFrameReachable);
}

void CResizeDialog::KeepFrameReachable() {
    // Maximised, minimised and full-screen windows are left to the desktop, and a window hidden
    // during the settle delay is not moved.
    if (!isVisible() || windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen)) return;
    const QScreen* where = screen();
    if (!where) return;
    const QRect fitted = FitWindowToArea(geometry(), FrameMargins(), where->availableGeometry(), minimumSize());
    // The geometry is set only when fitting changes it, which avoids a resize and an extra pass
    // over the anchors.
    if (fitted != geometry()) setGeometry(fitted);
}
