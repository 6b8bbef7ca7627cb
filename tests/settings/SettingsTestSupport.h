#pragma once
// Shared pieces of the settings dialog tests: a profile in a temporary program folder, a way to
// answer the modal dialog that a click opens, and user-like clicks on skinned controls.
#include "core/settings/ProfileLocation.h"
#include "support/StoredSettings.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

namespace velunor::test {

// Every test gets its own empty program folder, whose profile profilePath() names.
class TempProfileTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(folder_.isValid());
        setProfilePathOverride(iniPath());
    }
    void TearDown() override { setProfilePathOverride({}); }

    std::filesystem::path iniPath() const
    {
        return std::filesystem::path(folder_.path().toStdString()) / "Setting.ini";
    }
    // The profile as the program reads it.
    AppSettings storedSettings() const { return test::storedSettings(iniPath()); }
    void store(const AppSettings& settings) const { ASSERT_TRUE(storeSettings(iniPath(), settings)); }

private:
    QTemporaryDir folder_;
};

// Runs `answer` on the next modal dialog that opens (polling from the event loop), so a click
// that runs a dialog modally can be answered by the test.
inline void answerNextModal(std::function<void(QWidget*)> answer)
{
    auto* poll = new QTimer;
    poll->setInterval(5);
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        poll->stop();
        poll->deleteLater();
        answer(modal);
    });
    poll->start();
}

inline void click(QWidget* widget, QPoint pos = QPoint())
{
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, pos.isNull() ? widget->rect().center() : pos);
}

// The user picks an item: the combo changes and reports the pick like a click in its list.
inline void pickComboItem(QComboBox* combo, int index)
{
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Presses at `grab`, moves the pointer by `delta` with the button held, and releases.
inline void dragBy(QWidget* window, QPoint grab, QPoint delta)
{
    QTest::mousePress(window, Qt::LeftButton, Qt::NoModifier, grab);
    const QPoint to = grab + delta;
    QMouseEvent move(QEvent::MouseMove, QPointF(to), QPointF(window->mapToGlobal(to)), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    QTest::mouseRelease(window, Qt::LeftButton, Qt::NoModifier, to);
}

}  // namespace velunor::test
