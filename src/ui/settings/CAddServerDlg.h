#pragma once
// The small editor that asks for one NTP host name, to add a server or to edit one.
// An ordinary dialog with a caption, not skinned.
#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace velunor {

class CAddServerDlg final : public QDialog {
    Q_OBJECT
public:
    explicit CAddServerDlg(QWidget* parent = nullptr);

    // Set by the caller before DoModal. pServerName is shown in edit mode and replaced on OK.
    std::string* pServerName = nullptr;
    bool bEditMode = false;
    int nLanguage = 0;  // non-zero: Chinese texts

    // Runs the editor; QDialog::Accepted when *pServerName now holds a new, non-empty name that
    // the server list can store. Without pServerName the editor is not shown: Rejected.
    int DoModal();

    void accept() override;

private:
    void InitDialog();
    // In Chinese the buttons take the texts of the caption table; rows without a control are skipped.
    void ApplyCaptionTable();
    QPushButton* ButtonById(int id) const;
    void ShowHint(const QString& text);

    QLineEdit* nameEdit_;
    QPushButton* okButton_;
    QPushButton* cancelButton_;
    QLabel* hint_;
};

}  // namespace velunor
