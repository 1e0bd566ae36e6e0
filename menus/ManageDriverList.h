#pragma once
// The driver roster of the company profile: the available drivers and, under
// them, the hired ones, each list laid out downwards from its anchor. Hiring
// is not stored and costs nothing; every visit starts from the scene's lists.

#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Handle.h"

namespace kerbside {

class ManageDriverList : public kb::Component {
    KB_COMPONENT(ManageDriverList)
public:
    /// Screen units between two entries of a list.
    static constexpr float kEntryStep = 60.f;

    std::vector<kb::Handle<kb::GameObject>> drivers;     ///< available drivers' entries
    std::vector<kb::Handle<kb::GameObject>> tmpDrivers;  ///< one hidden hired entry per driver, same order
    std::vector<kb::Handle<kb::GameObject>> hiredDrivers;
    kb::Handle<kb::GameObject> driverContent;  ///< parent of the available list
    kb::Handle<kb::GameObject> hiredContent;   ///< parent of the hired list
    kb::Handle<kb::GameObject> rectDrivers;    ///< anchor of the available list's first entry
    kb::Handle<kb::GameObject> rect;           ///< anchor of the hired list's first entry
    int count = 0;
    int coins = 0;
    kb::Handle<kb::GameObject> select;
    kb::Handle<kb::GameObject> hire;

    /// Shows driver n in the hired list and lays both lists out again.
    void Hire(int n);

    const kb::OperationTable& operations() const override;

protected:
    void onStart() override;

private:
    void layOut(std::vector<kb::Handle<kb::GameObject>>& list, const kb::Handle<kb::GameObject>& anchor,
                const kb::Handle<kb::GameObject>& parent);
};

}  // namespace kerbside
