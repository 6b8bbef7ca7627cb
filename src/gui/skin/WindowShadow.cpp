/*
 * Keeps a separate translucent window under each followed window and redraws it as that window
 * changes. An event filter on the parent passes moves, resizes, state changes, showing and hiding
 * to small handlers, which adjust the status bits and the shadow's window. A registry shared by
 * all shadows holds the alpha probe and the compositor notice; when the probe's answer changes,
 * every shadow with a living parent is evaluated again. initializeShadows has to come before the
 * first create, which otherwise does nothing.
 */
#include "gui/skin/WindowShadow.h"

#include "gui/skin/ShadowPicture.h"
#include "platform/CompositorChangeNotice.h"

#include <QEvent>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include <algorithm>
#include <memory>
#include <vector>

namespace velunor {
namespace {

// The shadow's own window: paints its picture as it is, alpha included, and takes no input.
class ShadowSurface final : public QWidget {
public:
    // The parent owns this window and Qt deletes it along with the parent, which is why
    // WindowShadow holds it in a QPointer.
    explicit ShadowSurface(QWidget* owner)
        : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowTransparentForInput |
                             Qt::WindowDoesNotAcceptFocus | Qt::NoDropShadowWindowHint)
    {
        setObjectName(QStringLiteral("shadowWindow"));
        setAttribute(Qt::WA_TranslucentBackground);
        setAttribute(Qt::WA_ShowWithoutActivating);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

    void setPicture(QImage picture)
    {
        picture_ = std::move(picture);
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        // Source mode replaces the pixels, alpha included, instead of blending the picture over
        // what was there.
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(0, 0, picture_);
    }

private:
    QImage picture_;
};

struct ShadowRegistry {
    bool initialized = false;
    WindowShadow::AlphaSupportProbe probe;
    std::vector<WindowShadow*> shadows;
    // A compositing manager may be started or stopped at any time; while shadows exist, its
    // notice makes the probe ask again.
    std::unique_ptr<CompositorChangeNotice> notice;
    bool lastAnswer = false;
};

ShadowRegistry& shadowRegistry()
{
    static ShadowRegistry registry;
    return registry;
}

void askWindowSystemAgain()
{
    ShadowRegistry& registry = shadowRegistry();
    const bool answer = registry.probe();
    // A notice need not mean a different answer; without a change no shadow is recomputed.
    if (answer == registry.lastAnswer)
        return;
    registry.lastAnswer = answer;
    WindowShadow::windowSystemChanged();
}

void watchWindowSystem()
{
    ShadowRegistry& registry = shadowRegistry();
    if (registry.notice)
        return;
    // Taken before the notice exists, so that the first notice is compared with a real answer and
    // not with the initial false.
    registry.lastAnswer = registry.probe();
    registry.notice = std::make_unique<CompositorChangeNotice>(askWindowSystemAgain);
}

bool minimisedOrMaximised(const QWidget& window)
{
    return window.windowState() & (Qt::WindowMinimized | Qt::WindowMaximized);
}

}  // namespace

bool WindowShadow::initializeShadows(AlphaSupportProbe probe)
{
    ShadowRegistry& registry = shadowRegistry();
    if (registry.initialized)
        return false;
    registry.initialized = true;
    registry.probe = std::move(probe);
    return true;
}

void WindowShadow::windowSystemChanged()
{
    for (WindowShadow* shadow : shadowRegistry().shadows) {
        // A shadow stays registered after its parent is destroyed, until its own destructor runs.
        if (!shadow->parent_)
            continue;
        shadow->askWindowSystem();
        shadow->show(shadow->parent_);
    }
}

WindowShadow::~WindowShadow()
{
    ShadowRegistry& registry = shadowRegistry();
    std::erase(registry.shadows, this);
    // The last shadow to go also ends the watch on the compositor; the next create starts it
    // again.
    if (registry.shadows.empty())
        registry.notice.reset();
    if (parent_)
        parent_->removeEventFilter(this);
    // Null when the parent has already deleted the surface, and deleting null does nothing.
    delete shadow_;
}

void WindowShadow::create(QWidget* parent)
{
    if (!shadowRegistry().initialized || !parent || parent_)
        return;
    shadowRegistry().shadows.push_back(this);
    parent_ = parent;
    shadow_ = new ShadowSurface(parent);
    status_ = Enabled;
    // Must precede show, which keeps the DisabledByWindowSystem bit as it finds it and decides by
    // it.
    askWindowSystem();
    show(parent);
    parent->installEventFilter(this);
    watchWindowSystem();
}

bool WindowShadow::setPosition(int x, int y)
{
    // The limits also keep both values within int8_t.
    if (x < -20 || x > 20 || y < -20 || y > 20)
        return false;
    params_.xOffset = static_cast<int8_t>(x);
    params_.yOffset = static_cast<int8_t>(y);
    if ((status_ & Visible) && parent_)
        update(parent_);
    return true;
}

void WindowShadow::show(QWidget* parent)
{
    // Keeps the two standing bits and works out the others afresh. From 7 (enabled, visible,
    // parent visible) the mask leaves 1; a normal shown parent brings it back to 7, a minimised
    // one to 5, a hidden one leaves 1.
    status_ &= Enabled | DisabledByWindowSystem;
    if (active() && parent->isVisible()) {
        status_ |= ParentVisible;
        if (!minimisedOrMaximised(*parent))
            status_ |= Visible;
    }
    if (!shadow_)
        return;
    if (status_ & Visible) {
        // The picture is renewed before the window appears, so that no outdated shadow is shown.
        update(parent);
        shadow_->show();
    } else {
        shadow_->hide();
    }
}

void WindowShadow::update(QWidget* parent)
{
    if (!shadow_)
        return;
    const QRect frame = parent->frameGeometry();
    const QRegion shape = parent->mask();
    // makeShadow asks in frame coordinates, while the mask counts from the client area. With a
    // client offset of (0, 30), frame point (5, 40) is looked up in the mask at (5, 10).
    const QPoint clientOffset = parent->geometry().topLeft() - frame.topLeft();
    const ShapeTest covers = [&](int x, int y) {
        // A widget without a mask returns an empty region; that stands for the whole rectangle,
        // not for nothing.
        return shape.isEmpty() || shape.contains(QPoint(x, y) - clientOffset);
    };
    const ShadowBitmap image = makeShadow(frame.width(), frame.height(), covers, params_);
    shadow_->setGeometry(QRect(frame.topLeft() + QPoint(params_.xOffset, params_.yOffset), frame.size()));
    static_cast<ShadowSurface*>(shadow_.data())->setPicture(shadowPicture(image));
}

bool WindowShadow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != parent_)
        return false;
    switch (event->type()) {
    case QEvent::Move:
        parentMoved();
        break;
    case QEvent::Resize:
    case QEvent::WindowStateChange:
        parentSized();
        break;
    case QEvent::Paint:
        // Serves a redraw put off by parentSized or parentShownOrHidden. The flag is cleared
        // first, so one request leads to one redraw.
        if (updatePending_) {
            updatePending_ = false;
            update(parent_);
        }
        break;
    case QEvent::Show:
        parentShownOrHidden(true);
        break;
    case QEvent::Hide:
        parentShownOrHidden(false);
        break;
    default:
        break;
    }
    // The parent still has to handle the event itself; the filter only watches.
    return false;
}

void WindowShadow::parentMoved()
{
    // A move leaves the shape unchanged, so the picture is kept and only the position follows.
    if (status_ & Visible)
        shadow_->move(parent_->frameGeometry().topLeft() + QPoint(params_.xOffset, params_.yOffset));
}

void WindowShadow::parentSized()
{
    if (!active())
        return;
    // Growth in either direction counts as growing: from 400x300 to 420x280 waits for the next
    // paint, while 380x280 is redrawn at once.
    const QSize size = parent_->frameGeometry().size();
    if (minimisedOrMaximised(*parent_)) {
        shadow_->hide();
        // ParentVisible stays set, since a minimised or maximised parent is not a hidden one.
        status_ &= ~Visible;
    } else if (parent_->isVisible()) {
        status_ |= ParentVisible;
        if (!(status_ & Visible)) {
            status_ |= Visible;
            update(parent_);
            shadow_->show();
            // Drawn now so that the shadow appears at once, and again after the parent's next
            // paint event arrives.
            updatePending_ = true;
        } else if (size.width() > lastParentSize_.width() || size.height() > lastParentSize_.height()) {
            // A growing window has not painted its new parts yet: follow at its next paint.
            updatePending_ = true;
        } else {
            update(parent_);
        }
    }
    lastParentSize_ = size;
}

void WindowShadow::parentShownOrHidden(bool shown)
{
    if (!active())
        return;
    if (!shown) {
        shadow_->hide();
        status_ &= ~(Visible | ParentVisible);
        return;
    }
    updatePending_ = true;
    show(parent_);
}

void WindowShadow::askWindowSystem()
{
    // Changes only the status bit; callers follow with show to make it take effect.
    if (shadowRegistry().probe())
        status_ &= ~DisabledByWindowSystem;
    else
        status_ |= DisabledByWindowSystem;
}

}  // namespace velunor
