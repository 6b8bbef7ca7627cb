/*
 * Collects accessibility events through Qt's update handler into one static list that all
 * recorders share, so they are meant to live one at a time. Building a recorder empties the list;
 * destroying it stops the recording but leaves the list readable through saw().
 */
#pragma once
// Accessibility turned on while a recorder lives, as a screen reader's connection turns it on, and
// the events the program sends to assistive technology kept, by object name and type.
#include <QAccessible>
#include <QGuiApplication>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#include <private/qguiapplication_p.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace velunor::test {

class AccessibleEventRecorder {
public:
    using Event = std::pair<std::string, QAccessible::Event>;

    AccessibleEventRecorder()
    {
        events().clear();
        setPlatformActive(true);
        // The handler is a plain function pointer, so the lambda captures nothing and reaches the
        // list through the static events(). An event without an object is kept under an empty
        // name.
        QAccessible::installUpdateHandler([](QAccessibleEvent* event) {
            const QObject* object = event->object();
            events().emplace_back(object ? object->objectName().toStdString() : std::string(), event->type());
        });
    }
    ~AccessibleEventRecorder()
    {
        QAccessible::installUpdateHandler(nullptr);
        setPlatformActive(false);
    }
    AccessibleEventRecorder(const AccessibleEventRecorder&) = delete;
    AccessibleEventRecorder& operator=(const AccessibleEventRecorder&) = delete;

    // An empty objectName matches an event of that type from whatever object.
    static bool saw(QAccessible::Event type, const std::string& objectName = {})
    {
        return std::any_of(events().begin(), events().end(), [&](const Event& event) {
            return event.second == type && (objectName.empty() || event.first == objectName);
        });
    }
    static void clear() { events().clear(); }

private:
    static std::vector<Event>& events()
    {
        static std::vector<Event> recorded;
        return recorded;
    }
    static void setPlatformActive(bool active)
    {
        // A platform may offer no accessibility; then nothing is switched.
        if (QPlatformAccessibility* platform = QGuiApplicationPrivate::platformIntegration()->accessibility())
            platform->setActive(active);
    }
};

}  // namespace velunor::test
