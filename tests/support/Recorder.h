/*
 * Turns each hook or operation call into one "label:what" string at the end of a caller's vector,
 * so several instances can share a journal and their entries keep the order of the calls. The
 * update and late-update hooks add entries only while recordUpdates is set, and fixed updates are
 * only counted.
 */
#pragma once
// A component that writes every hook it receives into a shared journal, so a
// test can assert on the order of engine callbacks.

#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"

namespace kbtest {

using Journal = std::vector<std::string>;

class Recorder : public kb::Component {
    KB_COMPONENT(Recorder)
public:
    Recorder(Journal& journal, std::string label) : journal_(journal), label_(std::move(label)) {}

    const kb::OperationTable& operations() const override {
        // One table serves all instances, built on the first call.
        static const auto table = kb::OperationTable::of<Recorder>({
            {"Ping", &Recorder::Ping},
            {"Count", &Recorder::Count},
            {"Say", &Recorder::Say},
        });
        return table;
    }

    void Ping() { note("Ping"); }
    void Count(int n) { note("Count " + std::to_string(n)); }
    void Say(const std::string& s) { note("Say " + s); }

    int updates = 0;
    int fixedUpdates = 0;
    bool recordUpdates = false;

protected:
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onStart() override { note("start"); }
    void onUpdate() override {
        ++updates;
        if (recordUpdates) note("update");
    }
    void onLateUpdate() override {
        if (recordUpdates) note("late");
    }
    void onFixedUpdate() override { ++fixedUpdates; }
    void onDisable() override { note("disable"); }
    void onDestroy() override { note("destroy"); }

private:
    void note(const std::string& what) { journal_.push_back(label_ + ":" + what); }
    // Held by reference and written up to onDestroy, so the journal must outlive the component.
    Journal& journal_;
    std::string label_;
};

}  // namespace kbtest
