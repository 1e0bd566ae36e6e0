/*
 * Maps the lever's value to one of three labels and switches all three together, so a handled
 * value leaves just one shown.
 */
#include "level/GearSettings.h"

#include <cmath>

namespace kerbside {

namespace {
void show(const kb::Handle<kb::GameObject>& label, bool shown) {
    if (auto* o = label.get()) o->setActive(shown);
}
}  // namespace

const kb::OperationTable& GearSettings::operations() const {
    static const auto table = kb::OperationTable::of<GearSettings>({
        {"OnValueChanged", &GearSettings::OnValueChanged},
    });
    return table;
}

void GearSettings::OnValueChanged(float v) {
    // NaN fails every comparison below and would end in the last branch, showing R.
    if (std::isnan(v)) return;
    bool d, r, p;
    if (v <= 0) {
        d = true, r = false, p = false;
    } else if (v < 0.5f) {
        return;  // between D and P: the labels stay as they were
    } else if (v < 1) {
        // For example 0.5 and 0.75 show P, while 1 shows R.
        d = false, r = false, p = true;
    } else {
        d = false, r = true, p = false;
    }
    show(D, d);
    show(R, r);
    show(P, p);
}

}  // namespace kerbside
