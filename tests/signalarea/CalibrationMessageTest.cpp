// The line under the signal panel: it shows the notice's words, hides when they are gone, and
// tells assistive technology of each change through its name.
#include "gui/main/CalibrationMessage.h"
#include "support/EventLoop.h"
#include "support/FakePlatform.h"

#include <QAccessible>
#include <QWidget>
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace velunor::test {
namespace {

// The accessibility update handler is a bare function pointer and cannot capture, so the test
// lends it its list through this pointer; while it is null, events are dropped.
std::vector<std::string>* announced = nullptr;

// Keeps the message's name as it reads when the event arrives; name changes of other classes of
// object are passed over.
void recordNameChanges(QAccessibleEvent* event)
{
    if (announced && event->type() == QAccessible::NameChanged && event->object()->inherits("velunor::CalibrationMessage"))
        announced->push_back(event->accessibleInterface()->text(QAccessible::Name).toStdString());
}

TEST(CalibrationMessage, ShowsTheNoticeAndAnnouncesEachChangeOnce)
{
    QWidget window;
    window.resize(650, 630);
    auto* message = new CalibrationMessage(&window);
    window.show();
    FixedClock clock{UtcTime{}};
    CalibrationNotice notice(clock);
    QObject::connect(&notice, &CalibrationNotice::changed, message, [&] { message->showNotice(notice); });

    std::vector<std::string> names;
    announced = &names;
    // As when a screen reader listens: only then are changes told.
    QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility();
    ASSERT_NE(platform, nullptr);
    platform->setActive(true);
    QAccessible::installUpdateHandler(recordNameChanges);

    EXPECT_FALSE(message->isVisible());
    notice.frameStarted();
    EXPECT_TRUE(message->isVisible());
    // 2.5 s remain on a clock that stands still, and the notice is expected to round them up to "3
    // s left".
    notice.finalEdgePlanned(clock.monotonicNs() + 2'500'000'000);
    notice.frameEnded(FrameEnd::Stalled);
    // The clock advances in units of 100 ns, so nanoseconds are divided by 100: 1'000'000'000 ns
    // would be 10'000'000 units.
    clock.advance(HundredNanoseconds{CalibrationNotice::kClosingWordNs / 100});
    EXPECT_TRUE(processEventsUntil([&] { return message->isHidden(); }, 3000));

    // The handler goes first, then the pointer is nulled, because names is a local of this test.
    QAccessible::installUpdateHandler(nullptr);
    platform->setActive(false);
    announced = nullptr;
    // Four entries in this order: a repeated announcement would add a fifth. The closing empty
    // name goes with the message's hiding.
    EXPECT_EQ(names, (std::vector<std::string>{"Keep the watch still", "Keep the watch still: 3 s left",
                                               "Stopped: the screen stopped changing. Calibrate again.", ""}));
    EXPECT_EQ(message->accessibleName(), "");
}

}  // namespace
}  // namespace velunor::test
