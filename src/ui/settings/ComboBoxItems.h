#pragma once
// Lets the zone table's fill and relabel work on a Qt combo box.
#include "app/ComboItems.h"

class QComboBox;

namespace velunor {

class ComboBoxItems final : public IComboItems {
public:
    explicit ComboBoxItems(QComboBox& combo) : combo_(combo) {}

    int GetCount() const override;
    void ResetContent() override;
    void AddString(const std::string& text) override;
    void InsertString(int index, const std::string& text) override;
    void DeleteString(int index) override;
    void SetCurSel(int index) override;

private:
    QComboBox& combo_;
};

}  // namespace velunor
