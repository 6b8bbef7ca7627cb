#pragma once
// The few item operations of a combo box that plain logic needs; widgets adapt their own combo.
#include <string>

namespace velunor {

class IComboItems {
public:
    virtual ~IComboItems() = default;
    virtual int GetCount() const = 0;
    virtual void ResetContent() = 0;
    virtual void AddString(const std::string& text) = 0;                // appended at the end
    virtual void InsertString(int index, const std::string& text) = 0;  // before the item at index
    virtual void DeleteString(int index) = 0;
    virtual void SetCurSel(int index) = 0;
};

}  // namespace velunor
