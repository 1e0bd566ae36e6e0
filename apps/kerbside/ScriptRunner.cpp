/*
 * Turns a text script into a list of steps and plays them against a running game. parse reads the
 * whole text and stops at the first bad line, so run gets only steps whose arguments were checked.
 * run takes the steps in order and ends at the first failure, naming the script line kept in the
 * step. Game time passes only through options.frame, which run calls by way of its advance helper;
 * steps that do not use it, such as click and the expect steps, act on the state the previous
 * frames left.
 */
#include "apps/kerbside/ScriptRunner.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "autoplay/LeverPress.h"
#include "level/DriverControls.h"
#include "platform/app/Application.h"
#include "platform/core/GameObject.h"
#include "platform/core/LogEscape.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/input/Key.h"
#include "platform/store/PreferenceStore.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Widgets.h"

namespace kerbside::script {
namespace {

// Accepts a plain number from 0 to 86400 that fills the whole word: "2.5" passes, while "2.5s"
// leaves characters over and is refused. The finite check is needed because from_chars also reads
// "inf" and "nan".
bool parseSeconds(const std::string& text, double& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end && std::isfinite(out) && out >= 0 && out <= 24 * 3600;
}

std::string quote(const std::string& s) {
    // Appended rather than "'" + text: GCC 12 warns falsely on that form.
    std::string out(1, '\'');
    out.append(kb::escapeLogText(s));
    out.push_back('\'');
    return out;
}

/// The active UI element of that name (the last made wins, as the topmost).
kb::GameObject* findShown(kb::Runtime& rt, const std::string& name) { return rt.find(name); }

}  // namespace

std::optional<std::vector<Step>> parse(const std::string& text, std::string& error) {
    std::vector<Step> steps;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    // Captures line by reference, so the message carries the number of the line being read when it
    // is called.
    auto fail = [&](const std::string& why) {
        error = "line " + std::to_string(line) + ": " + why;
        return std::nullopt;
    };
    while (std::getline(in, raw)) {
        ++line;
        // Needed for files with CRLF endings: type and expect-store cut their value out of raw and
        // trim only spaces and tabs, so the carriage return would end up in the value.
        if (!raw.empty() && raw.back() == '\r') raw.pop_back();
        std::istringstream words(raw);
        std::vector<std::string> w;
        for (std::string word; words >> word;) w.push_back(word);
        // A # starts a comment only as the first character of the first word; further along it is
        // part of an argument. Skipped lines still count in the line number.
        if (w.empty() || w[0][0] == '#') continue;
        Step s;
        s.line = line;
        const std::string& op = w[0];
        // The step's own word is in w too, hence n + 1.
        auto args = [&](size_t n) { return w.size() == n + 1; };
        if (op == "wait") {
            s.kind = Step::Kind::Wait;
            if (!args(1) || !parseSeconds(w[1], s.seconds)) return fail("wait takes seconds, e.g. 'wait 2.5'");
        } else if (op == "click") {
            s.kind = Step::Kind::Click;
            if (!args(1)) return fail("click takes one button name");
            s.name = w[1];
        } else if (op == "key" || op == "hold") {
            s.kind = op == "key" ? Step::Kind::Key : Step::Kind::Hold;
            if (!args(op == "key" ? 1 : 2)) return fail(op == "key" ? "key takes one key name" : "hold takes a key name and seconds");
            if (kb::keyFromName(w[1]) == kb::Key::None) return fail("unknown key " + quote(w[1]));
            s.name = w[1];
            if (op == "hold" && !parseSeconds(w[2], s.seconds)) return fail("hold takes seconds, e.g. 'hold W 3'");
        } else if (op == "type") {
            // The text is the rest of the line, as typed into the focused field.
            s.kind = Step::Kind::Type;
            if (w.size() < 2) return fail("type takes the text to type");
            // The first match is the step word itself, as nothing but blanks can precede it.
            // Cutting from raw instead of joining the words keeps inner spacing: "type Ann  Lee"
            // gives "Ann  Lee" with both spaces.
            const size_t at = raw.find("type") + 4;
            const size_t first = raw.find_first_not_of(" \t", at);
            s.value = raw.substr(first);
            while (!s.value.empty() && (s.value.back() == ' ' || s.value.back() == '\t')) s.value.pop_back();
        } else if (op == "lever") {
            s.kind = Step::Kind::Lever;
            if (!args(1) || (w[1] != "R" && w[1] != "P" && w[1] != "D")) return fail("lever takes R, P or D");
            s.lever = w[1] == "D" ? DriverControls::kLeverDrive : w[1] == "P" ? DriverControls::kLeverPark : DriverControls::kLeverReverse;
            s.name = w[1];
        } else if (op == "screenshot") {
            s.kind = Step::Kind::Screenshot;
            if (!args(1)) return fail("screenshot takes one file name");
            s.name = w[1];
        } else if (op == "expect-store") {
            s.kind = Step::Kind::ExpectStore;
            if (w.size() < 2) return fail("expect-store takes a key and a value");
            s.name = w[1];
            // The value is the rest of the line (a stored text may hold spaces).
            const size_t at = raw.find(w[1], raw.find("expect-store") + 12) + w[1].size();
            // The search for the key began after the step word, so a key that also occurs inside
            // "expect-store" is not found too early. "expect-store Name Ann Lee" gives the name
            // "Name" and the value "Ann Lee"; a key alone leaves the value empty.
            std::string rest = raw.substr(at);
            const size_t first = rest.find_first_not_of(" \t");
            s.value = first == std::string::npos ? "" : rest.substr(first);
            while (!s.value.empty() && (s.value.back() == ' ' || s.value.back() == '\t')) s.value.pop_back();
        } else if (op == "expect-shown") {
            s.kind = Step::Kind::ExpectShown;
            if (!args(1)) return fail("expect-shown takes one object name");
            s.name = w[1];
        } else if (op == "quit") {
            s.kind = Step::Kind::Quit;
            if (!args(0)) return fail("quit takes nothing");
        } else {
            return fail("unknown step " + quote(op) +
                        " (steps: wait, click, key, hold, lever, screenshot, expect-store, expect-shown, quit)");
        }
        steps.push_back(std::move(s));
    }
    return steps;
}

std::string run(kb::Runtime& rt, const std::vector<Step>& steps, const RunOptions& options) {
    // Frame time as the player lives it (real deltas, so a pause still ends),
    // the last frame cut short so that every wait and hold ends exactly on
    // its seconds: the script's clock is the same at any frame rate.
    auto advance = [&](double seconds) {
        // Zero seconds still means one short frame, which lets the game see a key press or typed
        // text.
        const double goal = seconds > 0 ? seconds : kStepFrame;
        double lived = 0;
        do {
            double delta = 0;
            // The frame is offered only the time still missing. At 1/60 s a frame, 0.04 s takes
            // two full frames and a third of about 0.0067 s. The small tolerance in the loop
            // condition keeps rounding in the sum from adding a nearly empty frame.
            if (!options.frame(rt, goal - lived, delta)) return false;
            lived += delta;
        } while (lived + 1e-9 < goal);
        return true;
    };
    // A key goes down on a physics step's boundary of game time, so a hold of
    // some seconds covers the same steps whatever frames led up to it (the
    // scene opening, a dialog slowing the game). Behind a slowed game the
    // boundary would take too long in real time and the key goes down at once.
    auto alignToStep = [&]() {
        const double step = kb::Time::kFixedDeltaTime;
        const double scale = rt.time().timeScale();
        const double now = rt.time().time();
        // The tolerance keeps a clock that rounding has put a hair past a boundary from waiting a
        // whole further step.
        const double boundary = std::ceil(now / step - 1e-9) * step;
        // A stopped game never reaches the next boundary, and its zero scale must not get to the
        // division below.
        if (scale <= 0 || boundary - now < 1e-9) return true;
        // Game time left, turned into real time. With a step of 0.02 s and 0.007 s left, half
        // speed needs 0.014 s and waits; a tenth of the speed needs 0.07 s, more than a step, and
        // the key goes down at once.
        const double realNeeded = (boundary - now) / scale;
        return realNeeded > step || advance(realNeeded);
    };
    for (const Step& s : steps) {
        auto fail = [&](const std::string& why) { return "line " + std::to_string(s.line) + ": " + why; };
        kb::Input& input = rt.get<kb::Input>();
        switch (s.kind) {
            case Step::Kind::Wait:
                // "wait 0" has to be caught here, because advance would run a frame for it.
                if (s.seconds > 0 && !advance(s.seconds)) return fail("the window closed during the wait");
                break;
            case Step::Kind::Click: {
                kb::GameObject* button = findShown(rt, s.name);
                // An object of that name without a RectTransform is not a UI element and is
                // refused as if it were absent.
                if (!button || !button->getComponent<kb::RectTransform>())
                    return fail("no button named " + quote(s.name) + " is on the screen");
                if (!rt.get<kb::EventSystem>().click(*button))
                    return fail("the button " + quote(s.name) + " is covered or cannot be pressed");
                break;
            }
            case Step::Kind::Key:
            case Step::Kind::Hold: {
                const kb::Key key = kb::keyFromName(s.name);
                if (!alignToStep()) return fail("the window closed");
                // The key stays down over the frames that advance runs, one for key and the given
                // seconds for hold, and is released only after them.
                input.pressKey(key);
                if (!advance(s.kind == Step::Kind::Hold ? s.seconds : 0)) return fail("the window closed");
                input.releaseKey(key);
                break;
            }
            case Step::Kind::Type:
                input.typeText(s.value);
                if (!advance(0)) return fail("the window closed");
                break;
            case Step::Kind::Lever: {
                auto* controls = rt.findObjectOfType<DriverControls>();
                kb::Scrollbar* lever = controls ? controls->gearLever.get() : nullptr;
                if (!lever || !lever->isActiveAndEnabled()) return fail("the gear lever is not on the screen");
                if (!autoplay::pressLever(rt, *lever, s.lever)) return fail("the gear lever is covered");
                break;
            }
            case Step::Kind::Screenshot:
                // Checked when the step is reached, since parse does not know whether there is a
                // window; the steps before it have already run.
                if (!options.window) return fail("screenshot needs a window (run without --headless)");
                if (!rt.get<kb::Application>().captureScreenshot(s.name))
                    return fail("the screenshot " + quote(s.name) + " cannot be written (names stay inside the data folder)");
                if (!advance(0)) return fail("the window closed");  // the frontend writes it after the frame
                break;
            case Step::Kind::ExpectStore: {
                kb::PreferenceStore& store = rt.store();
                // Stands for a key with no row, and is also what the failure message then shows.
                std::string actual = "(absent)";
                for (const kb::StoreRow& row : store.rows()) {
                    if (row.key != s.name) continue;
                    // Integers are compared as text, so a stored 5 matches "5" but not "05".
                    if (row.type == kb::StoreRow::Type::Int) actual = std::to_string(row.i);
                    else if (row.type == kb::StoreRow::Type::String) actual = row.s;
                    else {
                        std::ostringstream f;
                        // Default stream formatting keeps six significant digits, enough for a
                        // message but not for comparing, so the test below works on the parsed
                        // number: "0.10" matches a stored 0.1f.
                        f << row.f;
                        actual = f.str();
                        // A float matches a value that reads as the same float.
                        float want = 0;
                        auto [ptr, ec] = std::from_chars(s.value.data(), s.value.data() + s.value.size(), want);
                        if (ec == std::errc() && ptr == s.value.data() + s.value.size() && want == row.f) actual = s.value;
                    }
                }
                if (actual == "(absent)" && (s.value == "0" || s.value.empty())) break;  // an absent key reads 0
                if (actual != s.value)
                    return fail("expected " + quote(s.name) + " to be " + quote(s.value) + ", it is " + quote(actual));
                break;
            }
            case Step::Kind::ExpectShown:
                if (!findShown(rt, s.name)) return fail("expected " + quote(s.name) + " to be shown, and it is not");
                break;
            case Step::Kind::Quit:
                // Ends the script as passed; steps after quit were parsed but do not run.
                return "";
        }
    }
    return "";
}

}  // namespace kerbside::script
