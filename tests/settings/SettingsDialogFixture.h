#pragma once
// A settings dialog over a main-window-sized owner, opened on the stored profile, with what OK
// accepts handed to a settings store as the main window does, and the hand frames it asks for
// kept. The zone is China Standard Time.
#include "SettingsTestSupport.h"
#include "core/settings/SettingsStore.h"
#include "gui/settings/SettingsDialog.h"
#include "support/FakePlatform.h"

#include <QWidget>

#include <memory>
#include <vector>

namespace velunor::test {

class SettingsDialogFixture : public TempProfileTest {
protected:
    void SetUp() override
    {
        TempProfileTest::SetUp();
        owner_.setGeometry(100, 120, 650, 630);
    }

    // The dialog on the stored settings, not shown yet.
    std::unique_ptr<SettingsDialog> makeDialog()
    {
        store_ = std::make_unique<SettingsStore>(iniPath());
        store_->load();
        auto dialog = std::make_unique<SettingsDialog>(store_->values(), &owner_, zone_);
        SettingsDialog* shown = dialog.get();
        QObject::connect(shown, &QDialog::accepted,
                         [this, shown] { store_->replace(shown->settings(), shown->serversRestored()); });
        QObject::connect(shown, &SettingsDialog::handFrameRequested,
                         [this](HandPositions hands) { handFrames_.push_back(hands); });
        return dialog;
    }

    QWidget owner_;
    std::unique_ptr<SettingsStore> store_;
    std::vector<HandPositions> handFrames_;
    FixedZone zone_{480, "China Standard Time"};
};

}  // namespace velunor::test
