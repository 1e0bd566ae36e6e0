// The map button in the gameplay scene as the player sees it: the drawn
// interface loses the whole map (its panel and its markers) and gets it back.

#include <gtest/gtest.h>

#include "frontend/ui/UiDrawList.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/RectTransform.h"
#include "tests/content/GameplaySceneFixture.h"

namespace {

using namespace kb::frontend;

class GameplayMapDrawTest : public kbtest::GameplaySceneFixture {
protected:
    static FontAtlas& font() {
        static FontAtlas atlas;
        return atlas;
    }
    kb::GameObject& named(const std::string& name) {
        for (auto& o : rt.activeScene().objects())
            if (o->name() == name) return *o;
        throw std::runtime_error("no object " + name);
    }
    bool click(const std::string& name) { return rt.get<kb::EventSystem>().click(named(name)); }

    /// Triangles drawn with their centre inside the map's on-screen rect.
    int trianglesOverTheMap() {
        const kb::UiRect map = named("MiniMapView").getComponent<kb::RectTransform>()->worldRect();
        UiFrame frame = list.build(rt, 1280, 720, 0.0);
        int n = 0;
        for (const UiCanvasDraw& canvas : frame.canvases)
            for (size_t i = 0; i + 2 < canvas.vertices.size(); i += 3) {
                const kb::Vec2 c = (canvas.vertices[i].position + canvas.vertices[i + 1].position +
                                    canvas.vertices[i + 2].position) / 3.f;
                if (c.x > map.x && c.x < map.x + map.width && c.y > map.y && c.y < map.y + map.height) ++n;
            }
        return n;
    }

    UiDrawList list{font()};
};

TEST_F(GameplayMapDrawTest, TheMapButtonHidesThePanelWithItsMarkersAndBringsThemBack) {
    open();
    seconds(1.1);
    ASSERT_TRUE(click("ConfirmButton"));
    seconds(1.0);  // the start-of-driving fade has gone
    const int shown = trianglesOverTheMap();
    ASSERT_GT(shown, 2) << "the panel and at least one marker";

    ASSERT_TRUE(click("MapButton"));
    frames(1);
    EXPECT_EQ(trianglesOverTheMap(), 0) << "nothing of the map is left on screen";

    ASSERT_TRUE(click("MapButton"));
    frames(1);
    EXPECT_EQ(trianglesOverTheMap(), shown);
}

}  // namespace
