// The render system drawing scenes built from components: the reference scene offscreen with
// real pixels, camera and canvas layering, and what the null device counts headless.
#include <gtest/gtest.h>

#include <cstdlib>

#include "GLTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraView.h"
#include "engine/render/FontTextMeasurer.h"
#include "engine/render/Light.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/NullRenderDevice.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SceneRenderer.h"
#include "engine/render/Screenshot.h"
#include "engine/text/Font.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "engine/ui/UIFactory.h"

using namespace engine;
using namespace arena_test;

namespace {


// Each call makes its own mesh and its own material, so a test can change one object without
// touching another. The returned renderer leads to the object through gameObject() and
// transform().
MeshRenderer* AddMesh(const std::string& name, Mesh mesh, Color color, Vector3 pos, Quaternion rot = Quaternion::identity()) {
    auto* g = GameObject::Create(name);
    g->transform()->SetPosition(pos);
    g->transform()->SetRotation(rot);
    g->AddComponent<MeshFilter>()->sharedMesh = std::make_shared<Mesh>(std::move(mesh));
    auto* r = g->AddComponent<MeshRenderer>();
    r->SetSharedMaterial(std::make_shared<Material>(color));
    return r;
}

// The rotation comes from target minus eye, so the two points must differ. Geometry nearer than
// 0.3 or farther than 100 is clipped, and cameras draw in rising order of depth.
Camera* AddCamera(const std::string& name, Vector3 eye, Vector3 target, float depth = 0) {
    auto* g = GameObject::Create(name);
    g->transform()->SetPosition(eye);
    g->transform()->SetRotation(Quaternion::LookRotation(target - eye));
    auto* c = g->AddComponent<Camera>();
    c->fieldOfView = 60;
    c->nearClipPlane = 0.3f;
    c->farClipPlane = 100;
    c->depth = depth;
    return c;
}

class ComponentRenderTest : public GLTest {
protected:
    // The base set-up comes first because the renderer is built on its device. The fixed 375 by
    // 667 screen without a safe area keeps projected points and UI rects the same on every
    // machine.
    void SetUp() override {
        GLTest::SetUp();
        Screen::SetSize(375, 667);
        Screen::ClearSafeArea();
        ASSERT_TRUE(FontTextMeasurer::Install()) << "no CJK font: install fonts-wqy-microhei";
        renderer = std::make_unique<SceneRenderer>(*device);
    }
    // The measurer is global, so it is taken out again lest it reach tests that did not install
    // it.
    void TearDown() override { TextMeasurer::Set(nullptr); }

    // Draws the world as the last world.Frame left it and reads the frame back, so At, AtPoint and
    // CountNear see nothing new until this has run. Screenshots are named after the test, so a
    // second call in the same test overwrites the first picture.
    void Render() {
        renderer->Render(Screen::width(), Screen::height());
        Read();
        if (const char* dir = std::getenv("ARENA_SCREENSHOT_DIR"))
            SavePng(std::string(dir) + "/" + ::testing::UnitTest::GetInstance()->current_test_info()->name() + ".png", width, height, pixels);
    }
    // Counts pixels within tol of c. The bounds are truncated to whole pixels and the upper ones
    // left out, so a rect from 10 to 20 covers pixels 10 to 19. Parts of the rect outside the
    // frame are skipped, not read.
    int CountNear(const Rect& r, Color c, float tol) const {
        int n = 0;
        for (int y = int(r.yMin()); y < int(r.yMax()); ++y)
            for (int x = int(r.xMin()); x < int(r.xMax()); ++x)
                if (x >= 0 && y >= 0 && x < width && y < height && Near(At(x, y), c, tol)) ++n;
        return n;
    }
    // Screen points and read-back pixels share one origin, the bottom left, so truncating to whole
    // pixels is the only conversion needed.
    Color AtPoint(Vector3 screen) const { return At(int(screen.x), int(screen.y)); }

    World world;
    std::unique_ptr<SceneRenderer> renderer;
};

}  // namespace

TEST_F(ComponentRenderTest, ReferenceSceneThroughComponents) {
    Camera* cam = AddCamera("Main Camera", {0, 7, -8}, {0, 1.2f, 0});
    cam->gameObject()->SetTag("MainCamera");
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->transform()->SetRotation(Quaternion::LookRotation({0.3f, -1.0f, 0.45f}));
    AddMesh("Water", Mesh::Plane(40, 40, 8, 8), Color::Hex(0x1E6FD9), {0, 0, 0});
    AddMesh("Ring", Mesh::Ring(2.5f, 4.0f, 0.6f, 64), Color::Hex(0xF2D27A), {0, 0.6f, 0});
    Color boxColor = Color::Hex(0xE53935);
    MeshRenderer* box = AddMesh("Box", Mesh::Box({1.2f, 1.2f, 1.2f}), boxColor, {0, 1.5f, 0}, Quaternion::Euler(0, 30, 0));

    Canvas* canvas = UI::CreateCanvas("Canvas");
    GameObject* root = canvas->gameObject();
    auto* image = UI::CreateImage("Image", root, "UI/Solid/#00FF00", {160, 160});
    RT(image)->SetAnchoredPosition({-255, 527});
    auto* back = UI::CreateImage("Bar", root, "UI/Solid/#33415C", {600, 48});
    RT(back)->SetAnchoredPosition({0, -400});
    auto* fill = UI::CreateImage("Fill", back->gameObject(), "UI/Solid/#2ECC71", {600, 48});
    fill->type = Image::Type::Filled;
    fill->fillMethod = Image::FillMethod::Horizontal;
    // Half of a horizontal fill colours the left half of the image and leaves the bar behind it
    // showing on the right. The edge scan further down relies on that.
    fill->SetFillAmount(0.5f);
    auto* latin = UI::CreateText("Latin", root, "LOADING <color=#FFB300>...</color>", 56, {670, 100});
    RT(latin)->SetAnchoredPosition({0, -500});
    latin->alignment = TextAnchor::MiddleCenter;
    auto* chinese = UI::CreateText("Chinese", root, "<color=#FF3B30>\xE5\x8A\xA0\xE8\xBD\xBD</color>\xE4\xB8\xAD", 56, {670, 100});
    RT(chinese)->SetAnchoredPosition({0, -600});
    chinese->alignment = TextAnchor::MiddleCenter;
    world.Frame(1.0f / 60);

    Render();
    ASSERT_EQ(width, 375);
    ASSERT_EQ(height, 667);
    EXPECT_EQ(Camera::main(), cam);

    // The box, lit red, under its projected centre; sky at the top.
    Color c = AtPoint(cam->WorldToScreenPoint(box->transform()->position()));
    EXPECT_GT(c.r, 0.5f);
    EXPECT_LT(c.g, c.r * 0.5f);
    // Ambient light alone would give the box's red times the ambient red. Anything clearly above
    // that has to come from the sun, so this fails if the light is not picked up from its
    // component.
    EXPECT_GT(c.r, boxColor.r * sun->ambientLight.r + 0.1f) << "the light reached it";
    EXPECT_TRUE(Near(At(width / 2, height - 2), Color::Hex(0x8FD3FF), 0.02f));
    Color water = AtPoint(cam->WorldToScreenPoint({0, 0, 8}));
    // The water colour has blue at 0.85 and red at 0.12. Asking for a gap of only 0.2 leaves room
    // for the shading to darken it.
    EXPECT_GT(water.b, water.r + 0.2f);

    // The image where its rect is.
    Rect ir = *UI::ScreenRect(image->gameObject());
    EXPECT_TRUE(Near(At(int(ir.center().x), int(ir.center().y)), Color(0, 1, 0)));

    // The bar's fill edge at half its width, within two pixels.
    Rect br = *UI::ScreenRect(back->gameObject());
    // Keeps the last pixel on the bar's middle row that has the fill colour. Adding one turns that
    // pixel's index into its right edge: a last pixel of 186 means the fill ends at 187. With no
    // match the -1 gives an edge of 0.
    int row = int(br.center().y), lastFill = -1;
    for (int x = int(br.xMin()); x < int(br.xMax()); ++x)
        if (Near(At(x, row), Color::Hex(0x2ECC71))) lastFill = x;
    EXPECT_NEAR(float(lastFill + 1), br.xMin() + br.width * 0.5f, 2.0f);
    // Four pixels past the middle is beyond the two-pixel tolerance above, so this must be the
    // uncovered bar.
    EXPECT_TRUE(Near(At(int(br.xMin() + br.width * 0.5f) + 4, row), Color::Hex(0x33415C)));

    // Glyph pixels inside both texts' rects, the markup runs in their colours.
    Rect lr = *UI::ScreenRect(latin->gameObject()), cr = *UI::ScreenRect(chinese->gameObject());
    // Smoothed glyph edges mix with the background and miss the tight tolerance, so only
    // well-covered pixels count. The numbers are low floors that show the text is there, not exact
    // sizes.
    EXPECT_GT(CountNear(lr, Color::white(), 0.05f), 40);
    EXPECT_GT(CountNear(lr, Color::Hex(0xFFB300), 0.05f), 4) << "the amber dots";
    EXPECT_GT(CountNear(cr, Color::white(), 0.05f), 10) << "the white last character";
    EXPECT_GT(CountNear(cr, Color::Hex(0xFF3B30), 0.05f), 20) << "the red run";
    // Nothing of the text spills far outside its rect.
    Rect above(lr.x, lr.yMax() + 4, lr.width, 8);
    EXPECT_EQ(CountNear(above, Color::white(), 0.05f), 0);
}

TEST_F(ComponentRenderTest, CameraCanvasDrawsWithItsCameraSoAModelCameraCoversIt) {
    Camera* back = AddCamera("Back", {0, 0, -10}, {0, 0, 0}, 0);
    back->clearFlags = CameraClearFlags::SolidColor;
    back->backgroundColor = Color::Hex(0x202020);
    // The mask has one bit per layer. This camera sees layer 0 only and the model camera layer 5
    // only, so neither draws the other's objects.
    back->cullingMask = 1 << 0;
    Camera* model = AddCamera("Model", {0, 0, -10}, {0, 0, 0}, 5);
    // Clearing only depth keeps the picture Back has drawn, while making sure nothing in it can
    // hide the car.
    model->clearFlags = CameraClearFlags::Depth;
    model->cullingMask = 1 << 5;
    MeshRenderer* car = AddMesh("Car", Mesh::Box({2, 2, 2}), Color::Hex(0xE53935), {0, 0, 0});
    car->gameObject()->SetLayer(5);
    // Unlit, the car shows its exact colour, which the pixel check compares against.
    car->material().lit = false;
    MeshRenderer* hidden = AddMesh("Hidden", Mesh::Box({2, 2, 2}), Color::Hex(0x00FF00), {3, 0, 0});
    hidden->gameObject()->SetLayer(7);  // no camera sees layer 7

    Canvas* panelCanvas = UI::CreateCanvas("PanelCanvas");
    // Attached to Back, the canvas is drawn as part of that camera at depth 0, so the model camera
    // at depth 5 comes after it. An overlay canvas would cover the car instead.
    back->AttachCanvas(panelCanvas);
    auto* panel = UI::CreateImage("Panel", panelCanvas->gameObject(), "UI/Solid/#FFFFFF", {700, 700});
    Canvas* overlay = UI::CreateCanvas("Overlay", 10);
    auto* badge = UI::CreateImage("Badge", overlay->gameObject(), "UI/Solid/#0000FF", {60, 60});
    RT(badge)->SetAnchoredPosition({300, 600});
    world.Frame(1.0f / 60);
    Render();

    Vector3 centre = model->WorldToScreenPoint(car->transform()->position());
    EXPECT_TRUE(Near(AtPoint(centre), Color::Hex(0xE53935))) << "the model camera draws over the panel";
    Rect pr = *UI::ScreenRect(panel->gameObject());
    EXPECT_TRUE(Near(At(int(pr.xMin()) + 6, int(pr.yMin()) + 6), Color::white())) << "the panel over its camera's clear";
    // The hidden box stands exactly here, so a camera that ignored its mask would leave green in
    // place of the panel's white.
    EXPECT_TRUE(Near(AtPoint(model->WorldToScreenPoint({3, 0, 0})), Color::white())) << "layer 7 culled";
    // This corner lies outside the panel, so Back's clear colour shows. The model camera must not
    // have wiped it.
    EXPECT_TRUE(Near(At(4, 4), Color::Hex(0x202020)));
    // The overlay canvas lies over every camera, the model included.
    RT(badge)->SetAnchoredPosition({0, 0});
    world.Frame(1.0f / 60);
    Render();
    EXPECT_TRUE(Near(AtPoint(centre), Color(0, 0, 1)));
    // A tap on the camera canvas finds the panel through the camera's mapping.
    EXPECT_EQ(UI::HitTest(Vector2(pr.xMin() + 10, pr.yMin() + 10)), panel->gameObject());
}

TEST_F(ComponentRenderTest, AModelViewPutsItsCameraBetweenWhatComesBeforeAndAfterIt) {
    Camera* back = AddCamera("Back", {0, 0, -10}, {0, 0, 0}, 0);
    back->clearFlags = CameraClearFlags::SolidColor;
    back->backgroundColor = Color::Hex(0x202020);
    back->cullingMask = 1 << 0;
    // A high depth would put it over every camera canvas; through its view the depth no longer matters.
    Camera* model = AddCamera("Model", {0, 0, -10}, {0, 0, 0}, 90);
    model->clearFlags = CameraClearFlags::Depth;
    model->cullingMask = 1 << 5;
    // Large enough to lie behind all three images, so each check asks only which of the two was
    // drawn last.
    MeshRenderer* car = AddMesh("Car", Mesh::Box({8, 8, 1}), Color::Hex(0xE53935), {0, 0, 0});
    car->gameObject()->SetLayer(5);
    car->material().lit = false;

    Canvas* screen = UI::CreateCanvas("Screen", 0);
    auto* under = UI::CreateImage("Under", screen->gameObject(), "UI/Solid/#0000FF", {100, 100});
    RT(under)->SetAnchoredPosition({-240, 0});
    GameObject* viewObj = UI::CreateUIObject("ModelView", screen->gameObject());
    // The view takes a place among the canvas's children, and the model is drawn at that place:
    // after Under, created before it, and before Over, created after it.
    viewObj->AddComponent<CameraView>()->SetCamera(model);
    auto* over = UI::CreateImage("Over", screen->gameObject(), "UI/Solid/#00FF00", {100, 100});
    RT(over)->SetAnchoredPosition({0, 0});
    Canvas* dialog = UI::CreateCanvas("Dialog", 10);
    auto* dim = UI::CreateImage("Dim", dialog->gameObject(), "UI/Solid/#000000", {100, 100});
    // Black at half alpha halves whatever is beneath. The car's red of 0.90 becomes 0.45, which
    // tells a dimmed model from one drawn over the dialog.
    dim->color = Color(0, 0, 0, 0.5f);
    RT(dim)->SetAnchoredPosition({240, 0});

    const Color red = Color::Hex(0xE53935), grey = Color::Hex(0x202020);
    // The overlay case has to run first, because attaching the canvas to Back is not undone. Both
    // cases must give the same order.
    for (bool onCamera : {false, true}) {
        SCOPED_TRACE(onCamera ? "screen drawn with a camera" : "screen as an overlay");
        if (onCamera) back->AttachCanvas(screen);
        // The previous pass ends with the view hidden, so it has to be shown again.
        viewObj->SetActive(true);
        world.Frame(1.0f / 60);
        Render();
        auto at = [&](Image* img) { return At(int(UI::ScreenRect(img->gameObject())->center().x), int(UI::ScreenRect(img->gameObject())->center().y)); };
        EXPECT_TRUE(Near(at(under), red)) << "the model covers what its screen drew before the view";
        EXPECT_TRUE(Near(at(over), Color(0, 1, 0))) << "a later sibling covers the model";
        EXPECT_TRUE(Near(at(dim), red * 0.5f, 0.03f)) << "the dialog's dim covers the model";
        // A hidden view draws its camera nowhere.
        viewObj->SetActive(false);
        world.Frame(1.0f / 60);
        Render();
        EXPECT_TRUE(Near(at(under), Color(0, 0, 1)));
        // With the model gone the dim lies over Back's clear colour, so half of that grey is left.
        EXPECT_TRUE(Near(at(dim), grey * 0.5f, 0.03f));
    }
}

TEST_F(ComponentRenderTest, TransparentRenderersBlendBackToFrontOverOpaque) {
    Camera* cam = AddCamera("Cam", {0, 0, -10}, {0, 0, 0});
    cam->clearFlags = CameraClearFlags::SolidColor;
    cam->backgroundColor = Color::black();
    // Submitted near first: sorting must still draw the far one first.
    MeshRenderer* nearQuad = AddMesh("Near", Mesh::Box({2, 2, 0.1f}), Color(1, 0, 0, 0.5f), {0, 0, -1});
    MeshRenderer* farQuad = AddMesh("Far", Mesh::Box({2, 2, 0.1f}), Color(0, 0, 1, 0.5f), {0, 0, 1});
    nearQuad->material().lit = false;
    farQuad->material().lit = false;
    world.Frame(1.0f / 60);
    Render();
    Color c = AtPoint(cam->WorldToScreenPoint(Vector3::zero()));
    // Far blue then near red over it: red half, blue a quarter.
    EXPECT_NEAR(c.r, 0.5f, 0.05f);
    EXPECT_NEAR(c.b, 0.25f, 0.05f);
}

// ---- headless

class HeadlessRenderTest : public ::testing::Test {
protected:
    HeadlessRenderTest() { Screen::SetSize(375, 667); }
    World world;
    NullRenderDevice device;
    // Declared after device because it is built on it: members are initialised in the order they
    // are declared.
    SceneRenderer renderer{device};
};

TEST_F(HeadlessRenderTest, CountsWhatEachEnabledCameraSees) {
    // Once installed, the renderer draws as part of world.Frame, so the device's counts can be
    // read straight after it.
    renderer.Install(world);
    Camera* a = AddCamera("A", {0, 0, -10}, {0, 0, 0});
    AddMesh("One", Mesh::Box(), Color::white(), {0, 0, 0});
    MeshRenderer* two = AddMesh("Two", Mesh::Box(), Color::white(), {1, 0, 0});
    two->sharedMaterials.push_back(std::make_shared<Material>(Color::red()));  // a second pass
    AddMesh("NoMesh", Mesh(), Color::white(), {0, 0, 0});
    world.Frame(1.0f / 60);
    // One gives 1 and Two gives 2, one for each material. NoMesh has an empty mesh and adds
    // nothing.
    EXPECT_EQ(device.Stats().meshes, 3);

    Camera* b = AddCamera("B", {0, 0, -10}, {0, 0, 0}, 1);
    // An empty mask sees no layer, so B adds nothing. With Two disabled as well, only One seen by
    // A is left.
    b->cullingMask = 0;
    two->SetEnabled(false);
    world.Frame(1.0f / 60);
    EXPECT_EQ(device.Stats().meshes, 1);

    a->SetEnabled(false);
    // All bits set means every layer. B now stands in for the disabled A, so One is still counted
    // once, and the UI image adds a single quad.
    b->cullingMask = ~0;
    UI::CreateImage("Dot", UI::CreateCanvas("C")->gameObject(), "UI/Circle/Dot");
    world.Frame(1.0f / 60);
    EXPECT_EQ(device.Stats().meshes, 1);
    EXPECT_EQ(device.Stats().quads, 1);
    EXPECT_EQ(renderer.CachedSpriteCount(), 1u);
    EXPECT_EQ(device.FrameWidth(), 375);
}

TEST_F(HeadlessRenderTest, CameraMapsPointsBothWays) {
    Camera* cam = AddCamera("Cam", {2, 3, -10}, {0, 1, 0});
    // A camera becomes the main one through its tag, not by being the only one there.
    EXPECT_EQ(Camera::main(), nullptr);
    cam->gameObject()->SetTag("MainCamera");
    EXPECT_EQ(Camera::main(), cam);
    // The rect is in fractions of the screen: starting at 0.5 of 375 pixels puts the camera's left
    // edge at 187.5, the bound checked below.
    cam->rect = Rect(0.5f, 0, 0.5f, 1);  // the right half
    for (bool ortho : {false, true}) {
        cam->orthographic = ortho;
        Vector3 p{0.7f, 1.4f, 2.0f};
        Vector3 s = cam->WorldToScreenPoint(p);
        EXPECT_GE(s.x, 187.5f);
        Vector3 back = cam->ScreenToWorldPoint(s);
        EXPECT_NEAR(Vector3::Distance(back, p), 0, 1e-3f) << ortho;
        Ray ray = cam->ScreenPointToRay(Vector2(s.x, s.y));
        // The distance is measured from the ray's own origin, not from the camera, because
        // orthographic rays start at different points. Going that far along the ray has to arrive
        // at p.
        Vector3 toP = p - ray.origin;
        EXPECT_NEAR(Vector3::Distance(ray.GetPoint(toP.magnitude()), p), 0, 1e-2f) << ortho;
        // Viewport coordinates run from 0 to 1 inside the camera's own rect, so a point straight
        // ahead is at 0.5 although the camera covers only half the screen. z is the distance along
        // the view direction, here 5.
        Vector3 vp = cam->WorldToViewportPoint(cam->transform()->position() + cam->transform()->forward() * 5);
        EXPECT_NEAR(vp.x, 0.5f, 1e-4f);
        EXPECT_NEAR(vp.y, 0.5f, 1e-4f);
        EXPECT_NEAR(vp.z, 5, 1e-4f);
    }
}

TEST_F(HeadlessRenderTest, MaterialsCopyOnFirstAccessAndSharedOnesStayShared) {
    auto shared = std::make_shared<Material>(Color::white());
    MeshRenderer* a = AddMesh("A", Mesh::Box(), Color::white(), {0, 0, 0});
    MeshRenderer* b = AddMesh("B", Mesh::Box(), Color::white(), {0, 0, 0});
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // The first call to material() gives this renderer a copy of its own. The write goes to the
    // copy, so neither shared nor b turns red.
    a->material().SetColor("_Color", Color::red());
    EXPECT_EQ(a->material().GetColor("_Color"), Color::red());
    EXPECT_EQ(shared->GetColor("_Color"), Color::white());
    EXPECT_EQ(b->sharedMaterial(), shared);
    shared->SetColor("_Color", Color::blue());
    EXPECT_EQ(b->sharedMaterial()->color, Color::blue());
    EXPECT_EQ(a->material().color, Color::red()) << "an instance no longer follows the shared one";
    // Comparing addresses shows that material() and materials() hand out the same copy, not a new
    // one for each call.
    EXPECT_EQ(&a->material(), a->materials().front().get()) << "copied once";
    shared->SetColor("_Glow", Color::green());  // no such property: ignored
    EXPECT_EQ(shared->GetColor("_Color"), Color::blue());
}

TEST_F(HeadlessRenderTest, ParticlesBurstEmitAndStop) {
    renderer.Install(world);
    AddCamera("Cam", {0, 0, -10}, {0, 0, 0});
    auto* g = GameObject::Create("Sparks");
    // Adding the component to an active object would start it at once with default settings, so
    // the object stays inactive until everything is set.
    g->SetActive(false);
    auto* ps = g->AddComponent<ParticleSystem>();
    ps->settings.lifetime = 0.5f;
    ps->settings.rate = 0;
    ps->burstCount = 12;
    g->SetActive(true);  // plays on enable
    EXPECT_TRUE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 12u);
    world.Frame(1.0f / 60);
    EXPECT_EQ(device.Stats().meshes, 1) << "drawn as one batch of billboards";
    // Forty frames are about 0.67 seconds, longer than the 0.5 second lifetime, so the whole burst
    // has died.
    for (int i = 0; i < 40; ++i) world.Frame(1.0f / 60);
    EXPECT_EQ(ps->particleCount(), 0u);
    EXPECT_FALSE(ps->isPlaying()) << "a burst ends when its particles die";

    ps->settings.rate = 60;
    ps->burstCount = 0;
    ps->Play();
    for (int i = 0; i < 30; ++i) world.Frame(1.0f / 60);
    // Sixty a second for half a second gives 30. None has outlived its 0.5 seconds by much, and
    // the tolerance covers a frame or so of rounding at either end.
    EXPECT_NEAR(double(ps->particleCount()), 30.0, 2.0);
    // Stopping ends the emission only. The particles already out still age, so the system counts
    // as playing until the last one is gone.
    ps->Stop();
    EXPECT_TRUE(ps->isPlaying()) << "live particles play out";
    for (int i = 0; i < 40; ++i) world.Frame(1.0f / 60);
    EXPECT_FALSE(ps->isPlaying());
    EXPECT_EQ(ps->particleCount(), 0u);
}
