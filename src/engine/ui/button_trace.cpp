#include "engine/ui/button_trace.h"

#include <iterator>
#include <vector>

#include <fmt/format.h>

#include "engine/core/input.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/trace_path.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace quiver::engine {
namespace {

void AppendArgument(const BindingArgument& argument, TraceString& out) {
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
            out += TraceJson(argument.text).dump();
            return;
    }
}

bool OnScreen(const PixelRect& rect) {
    const Vec2 screen(static_cast<float>(Input::ScreenWidth()),
                      static_cast<float>(Input::ScreenHeight()));
    return rect.max.x > rect.min.x && rect.max.y > rect.min.y && rect.max.x > 0.0f &&
           rect.max.y > 0.0f && rect.min.x < screen.x && rect.min.y < screen.y;
}

}  // namespace

TraceString BindingLabel(const ButtonBinding& binding) {
    TraceString label;
    label += binding.component;
    label += '.';
    label += binding.method;
    if (binding.argument.kind != MethodArgKind::kNone) {
        label += '(';
        AppendArgument(binding.argument, label);
        label += ')';
    }
    return label;
}

TraceJson ButtonTrace(const Scene& scene) {
    std::vector<Button*, TraceAllocator<Button*>> buttons;
    scene.FindComponents(buttons);
    TraceJson listed = TraceJson::array();
    for (const Button* button : buttons) {
        const auto* layout = button->node().GetComponent<RectTransform>();
        if (!button->IsLive() || !button->interactable || layout == nullptr) {
            continue;
        }
        const PixelRect rect = layout->ScreenRect();
        if (!OnScreen(rect)) {
            continue;
        }
        TraceJson onclick = TraceJson::array();
        for (const ButtonBinding& binding : button->onClick) {
            onclick.push_back(BindingLabel(binding));
        }
        TraceString path;
        AppendTracePath(button->node(), path);
        listed.push_back({{"path", std::move(path)},
                          {"rect", {rect.min.x, rect.min.y, rect.max.x, rect.max.y}},
                          {"onclick", std::move(onclick)}});
    }
    return listed;
}

}  // namespace quiver::engine
