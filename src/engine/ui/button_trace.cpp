#include "engine/ui/button_trace.h"

#include <vector>

#include <fmt/format.h>

#include "engine/core/input.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"

namespace quiver::engine {
namespace {

std::string ArgumentText(const BindingArgument& argument) {
    switch (argument.kind) {
        case MethodArgKind::kNone:
            return "";
        case MethodArgKind::kInt:
            return std::to_string(argument.intValue);
        case MethodArgKind::kFloat:
            return fmt::format("{}", argument.floatValue);
        case MethodArgKind::kBool:
            return argument.boolValue ? "true" : "false";
        case MethodArgKind::kText:
            return nlohmann::json(argument.text).dump();
    }
    return "";
}

bool OnScreen(const PixelRect& rect) {
    const Vec2 screen(static_cast<float>(Input::ScreenWidth()),
                      static_cast<float>(Input::ScreenHeight()));
    return rect.max.x > rect.min.x && rect.max.y > rect.min.y && rect.max.x > 0.0f &&
           rect.max.y > 0.0f && rect.min.x < screen.x && rect.min.y < screen.y;
}

}  // namespace

std::string BindingLabel(const ButtonBinding& binding) {
    std::string label = binding.component + "." + binding.method;
    if (binding.argument.kind != MethodArgKind::kNone) {
        label += "(" + ArgumentText(binding.argument) + ")";
    }
    return label;
}

nlohmann::json ButtonTrace(const Scene& scene) {
    std::vector<Button*> buttons;
    scene.FindComponents(buttons);
    nlohmann::json listed = nlohmann::json::array();
    for (const Button* button : buttons) {
        const auto* layout = button->node().GetComponent<RectTransform>();
        if (!button->IsLive() || !button->interactable || layout == nullptr) {
            continue;
        }
        const PixelRect rect = layout->ScreenRect();
        if (!OnScreen(rect)) {
            continue;
        }
        nlohmann::json onclick = nlohmann::json::array();
        for (const ButtonBinding& binding : button->onClick) {
            onclick.push_back(BindingLabel(binding));
        }
        listed.push_back({{"path", button->node().Path()},
                          {"rect", {rect.min.x, rect.min.y, rect.max.x, rect.max.y}},
                          {"onclick", std::move(onclick)}});
    }
    return listed;
}

}  // namespace quiver::engine
