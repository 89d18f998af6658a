/*
 * Lists the buttons a player could press now, for scripts that read the trace. WriteButtonTrace
 * filters the scene's buttons by state and by screen rectangle, and WriteButton adds one object
 * for each that remains, with its binding labels, node path and rectangle. Only the button's own
 * rectangle is tested, so one covered by another graphic is still listed.
 */
#include "engine/ui/button_trace.h"

#include <iterator>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/trace_allocator.h"
#include "engine/core/trace_path.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace quiver::engine {
namespace {

// Appends to `out` without clearing it, as AppendBindingLabel has already put the name and the
// bracket there.
void AppendArgument(const BindingArgument& argument, TraceLine& line, std::string& out) {
    switch (argument.kind) {
        case MethodArgKind::kNone:
            return;
        case MethodArgKind::kInt:
            fmt::format_to(std::back_inserter(out), "{}", argument.intValue);
            return;
        case MethodArgKind::kFloat:
            fmt::format_to(std::back_inserter(out), "{}", argument.floatValue);
            return;
        case MethodArgKind::kBool:
            out += argument.boolValue ? "true" : "false";
            return;
        case MethodArgKind::kText:
            line.AppendQuoted(argument.text, out);
            return;
    }
}

// Gives "UIManager.ShowGarage(true)" for a binding with the argument true, and
// "Fail.OnRetryClick", without brackets, for one that has none.
void AppendBindingLabel(const ButtonBinding& binding, TraceLine& line, std::string& out) {
    out += binding.component;
    out += '.';
    out += binding.method;
    if (binding.argument.kind != MethodArgKind::kNone) {
        out += '(';
        AppendArgument(binding.argument, line, out);
        out += ')';
    }
}

// A partly visible rectangle counts; an empty one, or one that merely touches an edge, does not.
// On a screen 800 pixels wide, a left edge at 799 passes and one at 800 fails.
bool OnScreen(const PixelRect& rect) {
    const Vec2 screen(static_cast<float>(Input::ScreenWidth()),
                      static_cast<float>(Input::ScreenHeight()));
    return rect.max.x > rect.min.x && rect.max.y > rect.min.y && rect.max.x > 0.0f &&
           rect.max.y > 0.0f && rect.min.x < screen.x && rect.min.y < screen.y;
}

void WriteButton(const Button& button, const PixelRect& rect, TraceLine& tick) {
    const TraceLine::Scope listed = tick.OpenObject();
    {
        // The inner braces end this scope before `path` and `rect` are added, so those belong to
        // the button's object and not to the array.
        const TraceLine::Scope onclick = tick.OpenArray("onclick");
        for (const ButtonBinding& binding : button.onClick) {
            std::string& label = tick.ScratchText();
            AppendBindingLabel(binding, tick, label);
            tick.Add(label);
        }
    }
    std::string& path = tick.ScratchText();
    AppendTracePath(button.node(), path);
    tick.Add("path", path);
    tick.AddArray("rect", {rect.min.x, rect.min.y, rect.max.x, rect.max.y});
}

}  // namespace

void WriteButtonTrace(const Scene& scene, TraceLine& tick) {
    std::vector<Button*, TraceAllocator<Button*>> buttons;
    scene.FindComponents(buttons);
    // Opened before any button is tested, so the array is there even when none qualifies.
    const TraceLine::Scope listed = tick.OpenArray("buttons");
    for (const Button* button : buttons) {
        // The same two conditions that Button::Click checks: a button that would ignore a click is
        // left out.
        if (!button->IsLive() || !button->interactable) {
            continue;
        }
        // Without a layout there is no rectangle to report or to test against the screen.
        const auto* layout = button->node().GetComponent<RectTransform>();
        if (layout == nullptr) {
            continue;
        }
        const PixelRect rect = layout->ScreenRect();
        if (OnScreen(rect)) {
            WriteButton(*button, rect, tick);
        }
    }
}

}  // namespace quiver::engine
