/*
 * Provides floating palette windows: frameless tool windows with their own caption strip (title,
 * roll-up, help and close) above a tab widget and a size grip. Each palette's place, size and
 * roll-up state live in the settings file under its key in the forms group. The constructor reads
 * them and the destructor writes them. A palette with no stored place searches for room clear of
 * the others, kept in a shared list. Closing only hides the window, and showing or hiding checks
 * or unchecks the palette's actions. FitOntoScreens pulls a stored rectangle back onto the current
 * screens.
 */
#include "palettes/uPallet.h"

#include "base/Config.h"
#include "base/Services.h"
#include "palettes/PaletteHost.h"
#include "palettes/PaletteWidgets.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QSettings>
#include <QSizeGrip>
#include <QStyle>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <climits>
#include <optional>

namespace {

// Every palette made: a palette placed for the first time keeps clear of the others.
QList<TfmPallet*>& Placed() {
    // The constructor appends each palette after loading its state, and the destructor removes it.
    static QList<TfmPallet*> all;
    return all;
}

// Joins the config's forms key and the palette key with a slash, so every palette gets its own
// settings group.
QString FormsGroup(const QString& Key) {
    return QLatin1String(TConfig::KeyForms) + QLatin1Char('/') + Key;
}

// A caption button's picture, drawn in the caption's own text colour at each screen ratio. The
// style's title-bar pictures are made for its own title bars and can all but vanish on the
// caption's colour (a dark style's dark glyphs on its highlight).
QIcon CaptionGlyph(const QString& Kind, const QColor& Ink) {
    return IconAtEveryRatio(QSize(14, 14), [&Kind, &Ink](QPainter& p) {
        // Two pixels wide, along whole pixels, so that the strokes keep the ink's full strength.
        QPen pen(Ink, 2);
        pen.setCapStyle(Qt::RoundCap);
        p.setPen(pen);
        if (Kind == QLatin1String("close")) {
            p.drawLine(QPointF(4, 4), QPointF(10, 10));
            p.drawLine(QPointF(10, 4), QPointF(4, 10));
        } else if (Kind == QLatin1String("minimise")) {
            p.drawLine(QPointF(3, 10), QPointF(11, 10));
        } else if (Kind == QLatin1String("restore")) {
            p.drawRect(QRectF(4, 4, 6, 6));
        } else {
            QFont f = p.font();
            f.setBold(true);
            f.setPixelSize(12);
            p.setFont(f);
            p.drawText(QRectF(0, 0, 14, 14), Qt::AlignCenter, QStringLiteral("?"));
        }
    });
}

QToolButton* CaptionButton(QWidget* Parent, const char* Name, const QString& Tip) {
    auto* b = new QToolButton(Parent);
    b->setObjectName(QLatin1String(Name));
    b->setToolTip(Tip);
    b->setAutoRaise(true);
    b->setFixedSize(22, 22);
    b->setIconSize(QSize(14, 14));
    // Clicking a caption button does not take the keyboard focus from the palette's controls.
    b->setFocusPolicy(Qt::NoFocus);
    return b;
}

} // namespace

QRect FitOntoScreens(const QRect& R, const QList<QRect>& Screens) {
    // Returns R unchanged when there are no screens or when one screen holds it whole.
    if (Screens.isEmpty())
        return R;
    for (const QRect& s : Screens)
        if (s.contains(R))
            return R;
    // Partly off (the screens changed, or their scale): onto the screen that shows most of it, or
    // the nearest one when none shows any, whole, so that no field of it is cut off.
    const QPoint c = R.center();
    const QRect* best = &Screens.front();
    long long bestArea = -1, bestDist = LLONG_MAX;
    for (const QRect& s : Screens) {
        const QRect common = s.intersected(R);
        const long long area = common.isEmpty() ? 0 : (long long)common.width() * common.height();
        // The horizontal distance from R's centre to the screen's span, or 0 when the centre lies
        // within it; dy is the same for the vertical span.
        const long long dx = c.x() < s.left() ? s.left() - c.x() : c.x() > s.right() ? c.x() - s.right() : 0;
        const long long dy = c.y() < s.top() ? s.top() - c.y() : c.y() > s.bottom() ? c.y() - s.bottom() : 0;
        const long long d = dx * dx + dy * dy;
        // Most overlap wins; ties, such as no overlap at all, go to the screen nearest the centre.
        // For screens (0,0,1920x1080) and (1920,0,1280x1024) and R (1800,100,300x200), the
        // overlaps are 24000 and 36000, so the second screen wins.
        if (area > bestArea || (area == bestArea && d < bestDist)) {
            bestArea = area;
            bestDist = d;
            best = &s;
        }
    }
    const QRect& s = *best;
    // The rectangle shrinks to the screen when it is larger, then is clamped inside it. In the
    // example, x = clamp(1800, 1920, 2900) = 1920 and y stays 100.
    const int w = std::min(R.width(), s.width());
    const int h = std::min(R.height(), s.height());
    const int x = std::clamp(R.left(), s.left(), s.left() + s.width() - w);
    const int y = std::clamp(R.top(), s.top(), s.top() + s.height() - h);
    return QRect(x, y, w, h);
}

// Returns Window's own corner when it overlaps no area. Otherwise it tries spots beside, below and
// above each area, 8 pixels apart, plus the screen's four corners, and takes the clear spot
// nearest in Manhattan distance.
QPoint PlaceClearOf(const QRect& Window, const QList<QRect>& KeepClear, const QRect& Screen) {
    auto clear = [](const QRect& W, const QList<QRect>& Areas) {
        return std::none_of(Areas.begin(), Areas.end(), [&W](const QRect& a) { return a.intersects(W); });
    };
    if (clear(Window, KeepClear))
        return Window.topLeft();
    constexpr int gap = 8;
    const int w = Window.width(), h = Window.height();
    auto onScreen = [&](int x, int y) {
        // std::max keeps the clamp's upper bound at or above the lower one when the window is
        // wider or taller than the screen.
        if (Screen.isEmpty())
            return QRect(x, y, w, h);
        return QRect(std::clamp(x, Screen.left(), std::max(Screen.left(), Screen.right() + 1 - w)),
                     std::clamp(y, Screen.top(), std::max(Screen.top(), Screen.bottom() + 1 - h)), w, h);
    };
    // When no spot is clear of every area, the last area is dropped and the search runs again, so
    // earlier areas take priority. If none works even with one area, Window's own corner is
    // returned.
    for (qsizetype n = KeepClear.size(); n > 0; --n) {
        const QList<QRect> areas = KeepClear.mid(0, n);
        std::optional<QRect> best;
        auto consider = [&](const QRect& c) {
            if (!clear(c, areas))
                return;
            const auto distance = [&Window](const QRect& r) {
                return (r.topLeft() - Window.topLeft()).manhattanLength();
            };
            if (!best || distance(c) < distance(*best))
                best = c;
        };
        for (const QRect& a : areas) {
            // right() is left + width - 1, so the + 1 leaves exactly gap pixels. An area at x 100
            // with width 200 ends at 299, so the spot is at 308.
            consider(onScreen(a.right() + 1 + gap, Window.top()));
            consider(onScreen(a.left() - gap - w, Window.top()));
            consider(onScreen(Window.left(), a.bottom() + 1 + gap));
            consider(onScreen(Window.left(), a.top() - gap - h));
            consider(onScreen(a.right() + 1 + gap, a.top()));
            consider(onScreen(a.left() - gap - w, a.top()));
        }
        if (!Screen.isEmpty())
            for (const QPoint& corner :
                 {Screen.topRight(), Screen.bottomRight(), Screen.bottomLeft(), Screen.topLeft()})
                consider(onScreen(corner.x() - w / 2, corner.y() - h / 2));
        if (best)
            return best->topLeft();
    }
    return Window.topLeft();
}

TfmPallet::TfmPallet(TPaletteHost* AHost, const QString& Key, const QString& ACaption, QSize ClientSize)
    : QWidget(AHost ? AHost->MainWindow() : nullptr, Qt::Tool | Qt::FramelessWindowHint), PaletteKey(Key),
      Host(AHost) {
    setWindowTitle(ACaption);
    // closeEvent only hides the window, so the palette is never destroyed by closing.
    setAttribute(Qt::WA_DeleteOnClose, false);
    // A palette left on the screen must never keep the program running after its main window.
    setAttribute(Qt::WA_QuitOnClose, false);

    Caption = new QWidget(this);
    Caption->setObjectName(QStringLiteral("Caption"));
    // The caption strip is exactly RolledHeight tall, so a rolled-up palette shows only the strip.
    Caption->setFixedHeight(RolledHeight);
    Caption->setAutoFillBackground(true);
    CaptionColours();
    // The filter on the strip handles dragging the window and double clicks.
    Caption->installEventFilter(this);
    lblCaption = new QLabel(ACaption, Caption);
    lblCaption->setObjectName(QStringLiteral("lblCaption"));
    QFont f = lblCaption->font();
    f.setBold(true);
    lblCaption->setFont(f);
    // Presses on the title pass through to the strip, so they also start a drag.
    lblCaption->setAttribute(Qt::WA_TransparentForMouseEvents);
    btnMax = CaptionButton(Caption, "btnMax", QCoreApplication::translate("Zarvello", "Roll up"));
    btnHelp = CaptionButton(Caption, "btnHelp", QCoreApplication::translate("Zarvello", "Help"));
    btnClose = CaptionButton(Caption, "btnClose", QCoreApplication::translate("Zarvello", "Close"));

    auto* cl = new QHBoxLayout(Caption);
    cl->setContentsMargins(6, 0, 2, 0);
    cl->setSpacing(0);
    cl->addWidget(lblCaption, 1);
    cl->addWidget(btnMax);
    cl->addWidget(btnHelp);
    cl->addWidget(btnClose);
    connect(btnMax, &QToolButton::clicked, this, &TfmPallet::btnMaxClick);
    connect(btnHelp, &QToolButton::clicked, this, &TfmPallet::btnHelpClick);
    connect(btnClose, &QToolButton::clicked, this, &QWidget::close);

    pc = new QTabWidget(this);
    pc->setObjectName(QStringLiteral("pc"));
    pc->setMinimumSize(40, 40);
    // The grip is kept outside the layout; resizeEvent pins it to the bottom-right corner.
    auto* grip = new QSizeGrip(this);
    grip->setObjectName(QStringLiteral("grip"));

    auto* lay = new QVBoxLayout(this);
    lay->setContentsMargins(1, 1, 1, 1);
    lay->setSpacing(0);
    lay->addWidget(Caption);
    lay->addWidget(pc, 1);
    grip->setFixedSize(12, 12);
    grip_ = grip;
    // Without this, the layout would impose the contents' minimum size and the window could not
    // shrink to RolledHeight.
    lay->setSizeConstraint(QLayout::SetNoConstraint);
    setMinimumSize(120, RolledHeight);

    // The client size plus the caption is only the default; LoadPaletteState may replace it.
    resize(ClientSize.width(), ClientSize.height() + RolledHeight);
    LoadPaletteState();
    // Appended only after loading, so this palette's own first placement does not count itself
    // among the others.
    Placed().append(this);
    // While rolled up, MaxValue is the height to expand back to, so it is raised to at least the
    // default.
    if (!IsMax && MaxValue < DefaultMaxValue)
        MaxValue = DefaultMaxValue;
    pc->setVisible(IsMax);
    grip->setVisible(IsMax);
    UpdateMaxGlyph();
}

void TfmPallet::CaptionColours() {
    QPalette cp = palette();
    // The caption takes the highlight colours, which UpdateMaxGlyph then uses as the glyphs' ink.
    cp.setColor(QPalette::Window, cp.color(QPalette::Highlight));
    cp.setColor(QPalette::WindowText, cp.color(QPalette::HighlightedText));
    Caption->setPalette(cp);
}

void TfmPallet::changeEvent(QEvent* E) {
    QWidget::changeEvent(E);
    // A new style or colour scheme: the caption and its buttons follow it.
    if (E->type() == QEvent::PaletteChange && btnClose) {
        CaptionColours();
        UpdateMaxGlyph();
    }
}

void TfmPallet::resizeEvent(QResizeEvent* E) {
    QWidget::resizeEvent(E);
    // The grip is not in the layout, so it is moved by hand to sit 1 pixel inside the border. It
    // is raised so it stays above the tab widget.
    grip_->move(width() - grip_->width() - 1, height() - grip_->height() - 1);
    grip_->raise();
}

TfmPallet::~TfmPallet() {
    Placed().removeAll(this);
    SavePaletteState();
}

void TfmPallet::LoadPaletteState() {
    // With no settings file, the constructor's size and place stay as they are.
    const QString file = Config().FileName();
    if (file.isEmpty())
        return;
    QSettings s(file, QSettings::IniFormat);
    s.beginGroup(FormsGroup(PaletteKey));
    auto read = [&s](const char* Name, int& Out) {
        bool ok = false;
        const int v = s.value(QLatin1String(Name)).toInt(&ok);
        if (ok)
            Out = v;
    };
    QRect r = geometry();
    int left = r.left(), top = r.top(), width = r.width(), height = r.height(), isMax = IsMax ? 1 : 0;
    if (!s.contains(QStringLiteral("Left"))) {
        // Never placed before: along the right edge, beside the main window when the screen has
        // room there, else over the main window's right edge, where the label (centred) is not;
        // in the first place, from the top right, where it covers no other palette.
        const QWidget* main = parentWidget() ? parentWidget()->window() : nullptr;
        const QScreen* screen = main && main->screen() ? main->screen() : QGuiApplication::primaryScreen();
        const QRect desk = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
        QRect area = main ? main->frameGeometry() : QRect();
        // With no main window (an empty rectangle) or one narrower than two palettes, the whole
        // desktop is used as the area.
        if (area.width() < width * 2)
            area = desk;
        // With desk right 1919, main right 1400 and width 200, the free 519 pixels are at least
        // 208, so the palette starts at x 1404. Without that room it starts 24 pixels inside the
        // main window's right edge, 90 pixels down.
        const bool beside = desk.right() - area.right() >= width + 8;
        const int startX =
            std::min(beside ? area.right() + 4 : area.right() - width - 24, desk.right() - width);
        const int startY = std::max(desk.top(), area.top() + (beside ? 0 : 90));
        QList<QRect> taken;
        for (TfmPallet* other : Placed())
            if (other != this)
                taken.append(other->frameGeometry().adjusted(-4, -4, 4, 4));
        left = startX;
        top = startY;
        bool found = false;
        // Columns are scanned leftward in steps of 20 and each column downward in steps of 10, as
        // long as the window fits above the desk's bottom. The first free spot wins; with none,
        // the start spot stays.
        for (int x = startX; x >= desk.left() && !found; x -= 20)
            for (int y = startY; y + height <= desk.bottom() && !found; y += 10) {
                const QRect r(x, y, width, height);
                if (std::none_of(taken.begin(), taken.end(),
                                 [&r](const QRect& t) { return t.intersects(r); })) {
                    left = x;
                    top = y;
                    found = true;
                }
            }
    }
    // Stored values override the computed default; a missing or non-numeric entry leaves the
    // default.
    read("Left", left);
    read("Top", top);
    read("Width", width);
    read("Height", height);
    read("IsMax", isMax);
    read("MaxValue", MaxValue);
    IsMax = isMax != 0;
    // A damaged entry must not produce a window too small to grab.
    width = std::max(width, minimumWidth());
    // A rolled-up palette is always RolledHeight tall, whatever height was stored.
    height = IsMax ? std::max(height, RolledHeight) : RolledHeight;
    QList<QRect> screens;
    for (QScreen* sc : QGuiApplication::screens())
        screens.append(sc->availableGeometry());
    r = FitOntoScreens(QRect(left, top, width, height), screens);
    move(r.topLeft());
    resize(r.size());
}

void TfmPallet::SavePaletteState() const {
    const QString file = Config().FileName();
    if (file.isEmpty())
        return;
    QSettings s(file, QSettings::IniFormat);
    // A settings file that cannot be read or written is left untouched.
    if (s.status() != QSettings::NoError || !s.isWritable())
        return;
    s.beginGroup(FormsGroup(PaletteKey));
    // The height written is the current one, which is RolledHeight while rolled up; MaxValue keeps
    // the expanded height.
    s.setValue(QStringLiteral("Left"), x());
    s.setValue(QStringLiteral("Top"), y());
    s.setValue(QStringLiteral("Width"), width());
    s.setValue(QStringLiteral("Height"), height());
    s.setValue(QStringLiteral("IsMax"), IsMax ? 1 : 0);
    s.setValue(QStringLiteral("MaxValue"), MaxValue);
}

void TfmPallet::btnMaxClick() {
    // Rolling up remembers the current height, so expanding returns to it: a palette at 400 rolls
    // up to RolledHeight and expands back to 400.
    if (IsMax)
        MaxValue = height();
    IsMax = !IsMax;
    pc->setVisible(IsMax);
    grip_->setVisible(IsMax);
    resize(width(), IsMax ? MaxValue : RolledHeight);
    UpdateMaxGlyph();
}

void TfmPallet::btnHelpClick() {
    if (Host)
        Host->ShowHelpContext(HelpContext(pc->currentIndex()));
}

int TfmPallet::ActivePage() const {
    // A hidden palette reports -1; SetActivePage ignores that value and any other out-of-range
    // index.
    return isVisible() ? pc->currentIndex() : -1;
}

void TfmPallet::SetActivePage(int Page) {
    if (Page >= 0 && Page < pc->count())
        pc->setCurrentIndex(Page);
}

void TfmPallet::UpdateMaxGlyph() {
    const QColor ink = Caption->palette().color(QPalette::WindowText);
    btnMax->setIcon(CaptionGlyph(IsMax ? QStringLiteral("minimise") : QStringLiteral("restore"), ink));
    btnHelp->setIcon(CaptionGlyph(QStringLiteral("help"), ink));
    btnClose->setIcon(CaptionGlyph(QStringLiteral("close"), ink));
    // The "glyph" property records which picture the roll-up button shows.
    btnMax->setProperty("glyph", IsMax ? QStringLiteral("minimise") : QStringLiteral("restore"));
    btnMax->setToolTip(IsMax ? QCoreApplication::translate("Zarvello", "Roll up")
                             : QCoreApplication::translate("Zarvello", "Expand"));
}

void TfmPallet::SetActionsChecked(bool On) {
    for (QAction* a : Actions)
        a->setChecked(On);
}

void TfmPallet::closeEvent(QCloseEvent* E) {
    // Closing is turned into hiding, so the palette keeps its place and pages for the next show.
    E->ignore();
    hide();
}

void TfmPallet::showEvent(QShowEvent* E) {
    QWidget::showEvent(E);
    SetActionsChecked(true);
}

void TfmPallet::hideEvent(QHideEvent* E) {
    QWidget::hideEvent(E);
    // A hide caused by the window system leaves the actions checked. Only hides made by the
    // program, closing included, uncheck them.
    if (!E->spontaneous())
        SetActionsChecked(false);
}

bool TfmPallet::eventFilter(QObject* Watched, QEvent* E) {
    if (Watched != Caption)
        return QWidget::eventFilter(Watched, E);
    switch (E->type()) {
    case QEvent::MouseButtonPress: {
        auto* me = static_cast<QMouseEvent*>(E);
        if (me->button() != Qt::LeftButton)
            break;
        // The window manager moves the window where it can; otherwise the strip follows the mouse.
        if (windowHandle() && windowHandle()->startSystemMove())
            return true;
        // The manual drag keeps the press's offset from the frame corner. A press at (500,300) on
        // a frame at (450,290) gives (50,10), so the mouse at (600,400) moves the frame to
        // (550,390).
        dragging_ = true;
        dragOffset_ = me->globalPosition().toPoint() - frameGeometry().topLeft();
        return true;
    }
    case QEvent::MouseMove:
        if (dragging_) {
            move(static_cast<QMouseEvent*>(E)->globalPosition().toPoint() - dragOffset_);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        dragging_ = false;
        break;
    // A double click on the strip rolls the palette up or expands it, like the roll-up button.
    case QEvent::MouseButtonDblClick:
        btnMaxClick();
        return true;
    default:
        break;
    }
    return QWidget::eventFilter(Watched, E);
}

void TfmPallet::paintEvent(QPaintEvent* E) {
    QWidget::paintEvent(E);
    QPainter p(this);
    p.setPen(palette().color(QPalette::Dark));
    // Draws a 1-pixel border in the layout's 1-pixel margin; the -1 keeps the right and bottom
    // edges inside the widget.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
}

void TfmPallet::RepaintActiveWindow() {
    if (Host)
        Host->RepaintActiveWindow();
}
