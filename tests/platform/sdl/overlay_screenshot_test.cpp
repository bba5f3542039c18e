// The overlay dialogs in pictures: drawn over the screen layer by the renderer, and in a
// headless run's screenshot of a step where one is open.
#include <gtest/gtest.h>

#include "engine/io/files.h"
#include "engine/services/overlay_dialogs.h"
#include "platform/headless/headless.h"
#include "platform/sdl/sdl_app.h"
#include "tests/platform/sdl/png_reader.h"
#include "tests/platform/sdl/render_world.h"
#include "tests/support/scenario.h"

namespace ritmo {
namespace {

// The size of the room's screen and the size the dialog is laid out for. Drawing the dialog and
// asking for its button's centre must use the same size, or the probe would miss the button.
constexpr double sw = 889, sh = 500;

TEST(DialogScreenshot, AScreenshotShowsTheOverlay) {
    OverlayDialogs d;
    testing::RenderWorld w;
    w.room.screen_width = sw, w.room.screen_height = sh;
    // On black, any green in the picture comes from the dialog.
    w.room.colour = c_black;
    w.start();
    d.ask_yes_no("Sure?");
    DrawList overlay;
    d.draw(overlay, sw, sh, 0);
    const RgbaImage img = w.shot(&overlay);
    double x, y;
    ASSERT_TRUE(d.button_centre(true, sw, sh, x, y));
    EXPECT_GT(colour_green(img.rgb_at(static_cast<int>(x) - 40, static_cast<int>(y))), 100) << "the green Yes button";
}

TEST(DialogScreenshot, AHeadlessScreenshotOfAStepWithAnOpenDialogShowsIt) {
    testing::RenderWorld w;
    w.room.screen_width = sw, w.room.screen_height = sh;
    w.room.colour = c_black;
    auto owned = std::make_unique<OverlayDialogs>();
    // The reference is taken before the pointer is moved into the services; moving the owner
    // leaves the dialog object at its address, so it stays valid.
    OverlayDialogs& d = *owned;
    w.services.dialogs = std::move(owned);
    World& world = w.start();
    HeadlessBackend backend(world, &d);
    testing::TempFolder tmp;
    const std::string before = tmp.file("before.png"), open = tmp.file("open.png");
    auto shot = [&](const std::string& file) {
        // The file name is captured by copy because this callback runs later, inside a backend
        // step, when the parameter it came from is gone. The overlay is also fetched at that
        // moment, so each picture shows the dialogs as they are in its own step.
        return [&backend, file](World& at) {
            const DrawList overlay = backend.overlay();
            EXPECT_TRUE(save_screenshot(at, file, &testing::RenderWorld::paint, &overlay));
        };
    };
    // Callbacks are keyed by absolute step number, and start() has already run one step.
    const std::uint64_t next = world.step_count() + 1;
    backend.after_step(next, shot(before));
    backend.after_step(next + 1, shot(open));
    backend.step();
    // The question is asked between the two steps, so the first picture is taken without a dialog
    // and the second with one.
    world.services().dialogs->ask_yes_no("Sure?");
    backend.step();

    double x, y;
    ASSERT_TRUE(d.button_centre(true, sw, sh, x, y));
    const int px = static_cast<int>(x) - 40, py = static_cast<int>(y);
    RgbaImage img;
    std::string why;
    // A file that was not written is read as empty bytes, which libpng refuses, so the test stops
    // here with a reason.
    ASSERT_TRUE(testing::read_png(read_whole_file(before).value_or(""), img, why)) << why;
    EXPECT_LT(colour_green(img.rgb_at(px, py)), 20) << "nothing over the room before the question";
    ASSERT_TRUE(testing::read_png(read_whole_file(open).value_or(""), img, why)) << why;
    EXPECT_GT(colour_green(img.rgb_at(px, py)), 100) << "the green Yes button";
}

}  // namespace
}  // namespace ritmo
