#pragma once
// The small editor that asks for one NTP host name, to add a server or to edit one, and whether
// the server is to be asked with Network Time Security only. A skinned dialog: its face is
// drawn with the title in the user's language, its field has a label, and a refusal's hint
// stays only until the user types again.
#include "core/settings/Language.h"
#include "gui/skin/SkinnedDialog.h"

#include <optional>
#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velunor {

// A server as the editor shows and returns it: its name, and whether it is asked with NTS only.
struct ServerChoice {
    std::string name;
    bool nts = false;
};

class AddServerDialog final : public SkinnedDialog {
    Q_OBJECT
public:
    enum class Mode { Add, Edit };

    AddServerDialog(Mode mode, Language language, QWidget* parent = nullptr);

    // Runs the editor, in edit mode showing `shown` to start from. On OK the new, non-empty name
    // that the server list can store (as typed but for blanks at either end) and the NTS choice;
    // nothing when the user declines.
    std::optional<ServerChoice> ask(const ServerChoice& shown = {});

    void accept() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    // Shows the hint (none: hides the empty line) and gives the field back the focus.
    void showHint(const QString& text);

    const Mode mode_;
    const Language language_;
    ServerChoice chosen_;

    QLabel* nameLabel_;
    QLineEdit* nameEdit_;
    QCheckBox* ntsBox_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QLabel* hint_;
};

}  // namespace velunor
