#pragma once
// The small editor that asks for one NTP host name, to add a server or to edit one, and whether
// the server is to be asked with Network Time Security only. A skinned dialog: its face is
// drawn with the title in the user's language, its field has a label, and a refusal's hint
// stays only until the user types again.
#include "core/settings/Language.h"
#include "gui/skin/SkinnedDialog.h"

#include <string>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velunor {

class AddServerDialog final : public SkinnedDialog {
    Q_OBJECT
public:
    explicit AddServerDialog(QWidget* parent = nullptr);

    // set by the caller before doModal. pServerName is shown in edit mode and replaced on OK.
    std::string* pServerName = nullptr;
    bool editMode = false;
    Language language = Language::English;
    // Shown in edit mode, and on OK what the user chose: the server is asked with NTS only.
    bool nts = false;

    // Runs the editor; QDialog::Accepted when *pServerName now holds a new, non-empty name that
    // the server list can store, as typed but for blanks at either end. Without pServerName the
    // editor is not shown: Rejected.
    int doModal();

    void accept() override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void initDialog();
    // In Chinese the buttons take the texts of the caption table; rows without a control are skipped.
    void applyCaptionTable();
    QPushButton* buttonById(int id) const;
    void showHint(const QString& text);

    QLabel* nameLabel_;
    QLineEdit* nameEdit_;
    QCheckBox* ntsBox_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QLabel* hint_;
};

}  // namespace velunor
