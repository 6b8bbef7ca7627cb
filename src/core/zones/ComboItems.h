#pragma once
// The few item operations of a combo box that plain logic needs; widgets adapt their own combo.
#include <string>

namespace velunor {

class IComboItems {
public:
    virtual ~IComboItems() = default;
    virtual int getCount() const = 0;
    virtual void resetContent() = 0;
    virtual void addString(const std::string& text) = 0;                // appended at the end
    virtual void insertString(int index, const std::string& text) = 0;  // before the item at index
    virtual void deleteString(int index) = 0;
    virtual void setCurSel(int index) = 0;
};

}  // namespace velunor
