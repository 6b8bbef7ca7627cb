// The skinned controls as assistive technology knows them: the standard role, states and actions
// of the control each stands for, the events that tell a change, and a focus mark that shows on
// every face.
#include "SkinStrips.h"
#include "core/skin/SkinPalette.h"
#include "support/AccessibleEvents.h"
#include "gui/skin/AccessibleText.h"
#include "gui/skin/FocusCue.h"
#include "gui/skin/HyperLink.h"
#include "gui/skin/NumberEdit.h"
#include "gui/skin/SkinnedButton.h"
#include "gui/skin/SkinnedComboBox.h"
#include "gui/skin/SkinnedProgressBar.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <vector>

namespace velunor::test {
namespace {

// Qt keeps the interface it returns, so callers must not delete it.
QAccessibleInterface* accessible(QObject* object)
{
    QAccessibleInterface* node = QAccessible::queryAccessibleInterface(object);
    EXPECT_NE(node, nullptr);
    return node;
}

// The window is on screen before a test body runs, so controls are made as children of a visible
// parent.
struct AccessibleControls : testing::Test {
    ParentWindow parent;
    void SetUp() override { parent.showAndWait(); }
};

TEST_F(AccessibleControls, AButtonIsAPushButtonOrACheckBoxWithItsStatesAndAction)
{
    struct Case {
        bool checkBox;
        QAccessible::Role role;
        QString action;
    };
    for (const Case& c : {Case{false, QAccessible::Button, QAccessibleActionInterface::pressAction()},
                          Case{true, QAccessible::CheckBox, QAccessibleActionInterface::toggleAction()}}) {
        SkinnedButton button(&parent);
        // The last argument makes the button a check box and goes with an eight-frame strip, whose
        // second half holds the checked faces.
        ASSERT_TRUE(button.setSkin(frameStrip(c.checkBox ? 8 : 4, {16, 16}), velunor::palette::kKeyRed, c.checkBox));
        // The owner checks a box on a click, as the dialogs do.
        QObject::connect(&button, &SkinnedButton::clicked, [&button] { button.setChecked(!button.isChecked()); });
        QAccessibleInterface* node = accessible(&button);
        EXPECT_EQ(node->role(), c.role);
        EXPECT_TRUE(node->state().focusable);
        EXPECT_EQ(bool(node->state().checkable), c.checkBox);
        ASSERT_NE(node->actionInterface(), nullptr);
        EXPECT_EQ(node->actionInterface()->actionNames().value(0), c.action);

        AccessibleEventRecorder events;
        QSignalSpy clicked(&button, &SkinnedButton::clicked);
        // The action only queues the click: the count stays 0 until processEvents delivers it. A
        // handler that opens a dialog would otherwise hold up the assistive tool's call.
        node->actionInterface()->doAction(c.action);
        EXPECT_EQ(clicked.count(), 0);  // not inside the caller's request
        QCoreApplication::processEvents();
        EXPECT_EQ(clicked.count(), 1);
        // The handler flips the flag in both cases, but a push button must not report itself as
        // checked.
        EXPECT_EQ(bool(node->state().checked), c.checkBox);
        EXPECT_TRUE(AccessibleEventRecorder::saw(QAccessible::StateChanged));

        button.setEnabled(false);
        EXPECT_TRUE(node->state().disabled);
        EXPECT_TRUE(node->actionInterface()->actionNames().isEmpty());
        // Calling the action by name although it is no longer offered must still do nothing, so
        // the count stays at 1.
        node->actionInterface()->doAction(c.action);
        QCoreApplication::processEvents();
        EXPECT_EQ(clicked.count(), 1);
    }
}

TEST_F(AccessibleControls, AComboIsNamedByWhatItChoosesAndValuedByItsItem)
{
    SkinnedComboBox combo(&parent);
    combo.addItem("Beijing");
    combo.addItem("Tokyo");
    combo.setCurrentIndex(1);
    combo.setAccessibleName(QStringLiteral("Timezone"));
    combo.show();
    QAccessibleInterface* node = accessible(&combo);
    EXPECT_EQ(node->role(), QAccessible::ComboBox);
    // The name says what is being chosen and the value says the current choice. A reader needs
    // both, so the item's text must not take the place of the name.
    EXPECT_EQ(node->text(QAccessible::Name), "Timezone");
    EXPECT_EQ(node->text(QAccessible::Value), "Tokyo");
    EXPECT_TRUE(node->state().collapsed);
    // The popup list is the combo's one child, and looking that child up again must lead back to
    // index 0.
    ASSERT_EQ(node->childCount(), 1);
    EXPECT_EQ(node->child(0)->object(), combo.view());
    EXPECT_EQ(node->indexOfChild(node->child(0)), 0);

    // Unlike the button's press, the popup opens within the call, so it is checked without
    // processing events first.
    node->actionInterface()->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(combo.view()->isVisible());
    EXPECT_TRUE(node->state().expanded);
    // Closing the popup here keeps it from staying open while the combo is destroyed.
    combo.hidePopup();
}

TEST_F(AccessibleControls, TheProgressBarTellsItsValueAndItsChanges)
{
    SkinnedProgressBar bar(&parent);
    bar.setRange(0, 48);
    bar.setValue(12);
    QAccessibleInterface* node = accessible(&bar);
    EXPECT_EQ(node->role(), QAccessible::ProgressBar);
    ASSERT_NE(node->valueInterface(), nullptr);
    EXPECT_EQ(node->valueInterface()->currentValue().toInt(), 12);
    EXPECT_EQ(node->valueInterface()->maximumValue().toInt(), 48);
    // 12 of the range 0 to 48 is a quarter, so the text is a percentage while currentValue stays
    // the raw 12.
    EXPECT_EQ(node->text(QAccessible::Value), "25%");

    // Recording starts after the first setValue, so the check that follows is about the repeated
    // 12 alone: setting an equal value must stay silent.
    AccessibleEventRecorder events;
    bar.setValue(12);
    EXPECT_FALSE(AccessibleEventRecorder::saw(QAccessible::ValueChanged));
    bar.setValue(24);
    EXPECT_TRUE(AccessibleEventRecorder::saw(QAccessible::ValueChanged));
}

// A screen reader reads and sets the number, not the characters, and hears it change.
TEST_F(AccessibleControls, ANumberFieldIsASpinBoxValuedByItsNumberWithinItsLimits)
{
    NumberEdit minutes(&parent);
    minutes.resize(40, 24);
    // The limits are 0 and 59. The 7 is the starting value and also the fallback the field returns
    // to when it is given 75 at the end.
    minutes.setupField(0, 59, 7, 2);
    QAccessibleInterface* node = accessible(&minutes);
    EXPECT_EQ(node->role(), QAccessible::SpinBox);
    EXPECT_TRUE(node->state().focusable);
    QAccessibleValueInterface* value = node->valueInterface();
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->currentValue().toInt(), 7);
    EXPECT_EQ(value->minimumValue().toInt(), 0);
    EXPECT_EQ(value->maximumValue().toInt(), 59);
    EXPECT_EQ(value->minimumStepSize().toInt(), 1);
    EXPECT_EQ(node->text(QAccessible::Value), "7");

    AccessibleEventRecorder events;
    // Writing through the interface must reach the field itself, so its number, its characters and
    // the event are all checked.
    value->setCurrentValue(42);
    EXPECT_EQ(minutes.value(), 42);
    EXPECT_EQ(minutes.text(), "42");
    EXPECT_TRUE(AccessibleEventRecorder::saw(QAccessible::ValueChanged));
    // Set past its limit, the field's own rules give the fallback.
    value->setCurrentValue(75);
    EXPECT_EQ(value->currentValue().toInt(), 7);
}

TEST_F(AccessibleControls, ADrawnTextIsReadByItsRoleAndTellsANewText)
{
    // The role is chosen by whoever creates the text, and the drawn string serves as the
    // accessible name. A new string is therefore announced as a change of name.
    AccessibleText status(QAccessible::StatusBar, &parent);
    QAccessibleInterface* node = accessible(&status);
    AccessibleEventRecorder events;
    status.setText(QStringLiteral("Internet Time"));
    EXPECT_EQ(node->role(), QAccessible::StatusBar);
    EXPECT_EQ(node->text(QAccessible::Name), "Internet Time");
    EXPECT_TRUE(AccessibleEventRecorder::saw(QAccessible::NameChanged));
    EXPECT_FALSE(node->state().focusable);
    // Clicks go through to what is drawn under it.
    EXPECT_EQ(parent.childAt(status.geometry().center()), nullptr);

    // An empty text has nothing to read out, so the node reports itself invisible instead of
    // offering an empty name.
    status.setText({});
    EXPECT_TRUE(node->state().invisible);
}

TEST_F(AccessibleControls, ALinkOpensItsAddressWhenPressed)
{
    HyperLink link(QStringLiteral("Calibrate @ example.org"), QStringLiteral("https://example.org"), &parent);
    std::vector<std::string> opened;
    // This opener takes the place of the real one, so the test records the address and starts no
    // browser. Returning true reports that the address was opened.
    link.setUrlOpener([&opened](const std::string& address) {
        opened.push_back(address);
        return true;
    });
    QAccessibleInterface* node = accessible(&link);
    EXPECT_EQ(node->role(), QAccessible::Link);
    EXPECT_EQ(node->text(QAccessible::Name), "Calibrate @ example.org");
    // The link opens within the call, so the address is there without processing events.
    node->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    EXPECT_EQ(opened, std::vector<std::string>{"https://example.org"});
    // Once opened, the link counts as visited.
    EXPECT_TRUE(node->state().traversed);
}

// The mark's colour is chosen from the pixels it will lie on: the accent on dark grey faces, the
// light colour on blue ones, where the accent would hardly show.
TEST(FocusCueColor, TheAccentUnlessTheFaceIsAboutAsBlue)
{
    struct Case {
        QColor face;
        QColor mark;
    };
    for (const Case& c : {Case{QColor(50, 52, 57), kFocusCueAccent},    // graphite
                          Case{QColor(24, 25, 29), kFocusCueAccent},    // a well
                          Case{QColor(43, 150, 196), kFocusCueLight},   // a primary button
                          Case{QColor(30, 118, 156), kFocusCueLight}}) {  // its pressed face
        QImage face(20, 10, QImage::Format_ARGB32);
        face.fill(c.face);
        EXPECT_EQ(focusCueColor(face, face.rect()), c.mark) << c.face.name().toStdString();
    }
    // Keyed-out corners do not count.
    QImage keyed(20, 10, QImage::Format_ARGB32);
    keyed.fill(Qt::transparent);
    // This is the one opaque pixel among 200. The light mark is expected, so the 199 transparent
    // pixels must have no say in the choice.
    keyed.setPixelColor(5, 5, QColor(43, 150, 196));
    EXPECT_EQ(focusCueColor(keyed, keyed.rect()), kFocusCueLight);
}

}  // namespace
}  // namespace velunor::test
