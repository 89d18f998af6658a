/*
 * Checks that text in the real scenes fits its labels on three screen shapes, using the same glyph
 * sheet and layout code as the renderer. For each shape the screen size is set first, then the
 * scene is loaded and ticked, so that rectangles are measured at that size. Number labels are
 * filled with the largest int and must stay on one line inside their rectangle. The how-to-play
 * pages may break only at their own newlines. Both tests put the portrait size back at the end,
 * because it is static.
 */
#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/engine.h"
#include "engine/core/input.h"
#include "engine/render/gl/glyph_sheet.h"
#include "engine/render/gl/text_layout.h"
#include "engine/render/gl/ui_pass.h"
#include "engine/ui/text.h"
#include "game/playthrough/fresh_program.h"
#include "game/screens/in_game_controller.h"
#include "game/screens/ui_manager.h"

namespace quiver::game {
namespace {

// Walks the tree depth first and picks the texts marked shrinkToFit. It does not ask whether a
// node is active, so labels on hidden pages are measured too.
void CollectNumberLabels(engine::Node& node, std::vector<engine::Text*>& out) {
    if (auto* text = node.GetComponent<engine::Text>(); text != nullptr && text->shrinkToFit) {
        out.push_back(text);
    }
    for (std::size_t i = 0; i < node.ChildCount(); ++i) {
        CollectNumberLabels(*node.Child(i), out);
    }
}

/// Labels of the shipped scenes laid out as the game draws them.
class LabelLayoutTest : public ::testing::Test {
  protected:
    // The sheet is built once and shared by the tests of this suite; this raw pointer owns it
    // until TearDownTestSuite.
    static void SetUpTestSuite() {
        sheet = new engine::GlyphSheet(engine::GlyphSheet::Build(engine::UiPass::kFontPath));
    }
    static void TearDownTestSuite() { delete sheet; }

    /// The lines `label` takes, and whether the widest stays inside its rectangle.
    static std::pair<int, bool> Layout(const engine::Text& label) {
        const engine::TextLayout layout(sheet->glyphs);
        const float width = label.ScreenRect().Size().x;
        const float scale = layout.Scale(label, width);
        // The limit takes the scale into account, since line widths come back unscaled and are
        // multiplied by the scale before being compared with the rectangle.
        const float maxWidth = layout.MaxWidth(label, width, scale);
        const std::string_view text = label.text;
        bool inside = true;
        // Each line says where the next one begins, and the walk ends when that reaches the end of
        // the text.
        for (std::size_t at = 0; at < text.size();) {
            const engine::TextLayout::Line line = layout.NextLine(text, at, maxWidth);
            // One line that is too wide settles the result; the 0.01 allows for rounding in the
            // float product.
            inside = inside && line.width * scale <= width + 0.01f;
            at = line.next;
        }
        return {layout.LineCount(text, maxWidth), inside};
    }

    static constexpr struct {
        int width;
        int height;
    } kScreens[] = {{1080, 1920}, {1080, 2520}, {1920, 1080}};  // 9:16, 9:21, 16:9

    static inline engine::GlyphSheet* sheet = nullptr;
    // Must come before the engine, which reads its scenes from this library.
    FreshProgram program{1};
    engine::Engine engine{program.library.Source()};
};

TEST_F(LabelLayoutTest, TheLargestNumbersKeepToOneLineInsideTheirLabelsAtEveryShape) {
    const std::string largest = std::to_string(INT_MAX);
    for (const char* scene : {"GamePlay", "Menu"}) {
        for (const auto& screen : kScreens) {
            SCOPED_TRACE(std::string(scene) + " at " + std::to_string(screen.width) + "x" +
                         std::to_string(screen.height));
            engine::Input::SetScreenSize(screen.width, screen.height);
            // Stored before the load, because the coin label takes the balance when its display
            // appears.
            InGameController::SetCoins(INT_MAX);
            engine.LoadNow(scene);
            engine.Tick();
            // Collected again after each load, as the pointers belong to the scene just loaded.
            std::vector<engine::Text*> labels;
            CollectNumberLabels(engine.scene()->root(), labels);
            // Guards against an empty or shortened list, with which the loop below would pass
            // without checking much. The comparison goes through std::string so that it compares
            // text and not pointers.
            ASSERT_GE(labels.size(), scene == std::string("GamePlay") ? 9u : 16u);
            for (engine::Text* label : labels) {
                SCOPED_TRACE(label->node().Path());
                // Level labels keep their prefix, because the prefix and the number together have
                // to fit.
                if (label->text.starts_with("LEVEL-")) {
                    label->SetText("LEVEL-" + largest);
                } else if (label->node().Path() != "/Canvas/InGame/TopBar/Coins/Amount") {
                    label->SetText(largest);
                } else {
                    EXPECT_EQ(label->text, largest) << "the pill shows the stored balance";
                }
                const auto [lines, inside] = Layout(*label);
                EXPECT_EQ(lines, 1);
                EXPECT_TRUE(inside);
            }
        }
    }
    engine::Input::SetScreenSize(1080, 1920);
}

TEST_F(LabelLayoutTest, HowToPlayPagesBreakOnlyWhereTheirTextDoes) {
    for (const auto& screen : kScreens) {
        SCOPED_TRACE(std::to_string(screen.width) + "x" + std::to_string(screen.height));
        engine::Input::SetScreenSize(screen.width, screen.height);
        engine.LoadNow("Menu");
        engine.Tick();
        for (const char* page : {"Page1", "Page2", "Page3"}) {
            SCOPED_TRACE(page);
            const engine::Node* body =
                engine.scene()->FindPath(std::string("/Canvas/HowTo/Strip/") + page + "/Body");
            ASSERT_NE(body, nullptr);
            const auto* text = body->GetComponent<engine::Text>();
            const int breaks =
                static_cast<int>(std::count(text->text.begin(), text->text.end(), '\n'));
            // A text with two newlines should take three lines; a fourth would mean that a line
            // was too wide and got wrapped.
            EXPECT_EQ(Layout(*text).first, breaks + 1);
        }
        const engine::Node* last = engine.scene()->FindPath("/Canvas/HowTo/Strip/Page3/Next");
        ASSERT_NE(last, nullptr);
        // No page follows the third, so its label must not tell the player to swipe on.
        EXPECT_EQ(last->GetComponent<engine::Text>()->text.find("SWIPE"), std::string::npos);
    }
    engine::Input::SetScreenSize(1080, 1920);
}

}  // namespace
}  // namespace quiver::game
