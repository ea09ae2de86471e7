// The car model file: every model complete, skins distinct, points in place; and a picture of
// all ten cars for a look at them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <set>

#include "battle/cars/CarModelLibrary.h"
#include "engine/app/AppOptions.h"
#include "engine/app/Display.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/device/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/GLTestSupport.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SceneRenderer.h"

using namespace engine;

TEST(CarModelLibrary, TenModelsWithFiveDistinctSkinsAndTheNamedPoints) {
    ASSERT_EQ(CarModelLibrary::Count(), 10);
    std::set<uint32_t> allSkins;
    for (int n = 0; n < 10; ++n) {
        const CarModelDef* d = CarModelLibrary::Find(n);
        ASSERT_NE(d, nullptr);
        EXPECT_EQ(d->index, n);
        EXPECT_GE(d->parts.size(), 8u) << "model " << n;
        ASSERT_EQ(d->skins.size(), 5u);
        // Packs each colour into 24 bits, 8 per channel, so skins that differ by less than one
        // step of 255 may count as the same.
        for (auto& c : d->skins) allSkins.insert(uint32_t(c.r * 255) << 16 | uint32_t(c.g * 255) << 8 | uint32_t(c.b * 255));
        std::set<std::string> points;
        for (auto& p : d->points) points.insert(p.name);
        for (const char* need : {"hitInfoPoint_1", "hitInfoPoint_0", "hitInfoPointDL", "dLeiCreatPoint", "chongciEffPoint",
                                 "BingDanCreatPoint", "ZhaoZeCreatPoint", "TopPoint"})
            EXPECT_TRUE(points.count(need)) << "model " << n << " lacks " << need;
        // The front probe sits ahead of the collider, the rear one behind it.
        for (auto& p : d->points) {
            // The probes may lie up to 0.2 inside the collider's ends: with a length of 4, the
            // front one must be beyond 1.8 and the rear one beyond -1.8.
            if (p.name == "hitInfoPoint_1") {
                EXPECT_GT(p.position.z, d->colliderSize.z / 2 - 0.2f);
            }
            if (p.name == "hitInfoPoint_0") {
                EXPECT_LT(p.position.z, -d->colliderSize.z / 2 + 0.2f);
            }
        }
    }
    // Of the 50 skins over all models, at most five may repeat a colour already seen.
    EXPECT_GE(allSkins.size(), 45u) << "skins should read as different colours";
    // Model n's skins sit at 5n..5n+4 of the shared list.
    auto& all = CarModelLibrary::AllSkinMaterials();
    ASSERT_EQ(all.size(), 50u);
    // Skin 3 of model 7 is entry 38 of the shared list; the order must hold for code that indexes
    // the list directly.
    EXPECT_EQ(all[5 * 7 + 3], CarModelLibrary::SkinMaterial(7, 3));
}

// A model's meshes are made at its first car and shared by the later ones, the same meshes an
// eager build gives.
TEST(CarModelLibrary, AModelsMeshesAreBuiltAtItsFirstCarAndShared) {
    World world;
    auto* a = GameObject::Create("A");
    auto* b = GameObject::Create("B");
    CarModelLibrary::BuildModel(*a, 4, 0);
    // Another skin of the same model: the skin must not lead to a second set of meshes.
    CarModelLibrary::BuildModel(*b, 4, 3);
    Mesh body, trim;
    // A separate build into local meshes, as the reference for the shared ones.
    CarModelLibrary::BuildMeshes(*CarModelLibrary::Find(4), body, trim);
    for (auto [name, eager] : {std::pair{"Body", &body}, std::pair{"Trim", &trim}}) {
        SCOPED_TRACE(name);
        auto* fa = a->FindChild(name)->GetComponent<MeshFilter>();
        auto* fb = b->FindChild(name)->GetComponent<MeshFilter>();
        ASSERT_TRUE(fa && fb && fa->sharedMesh);
        // Compares pointers, so both cars must hold the same mesh object; checking the contents of
        // A's mesh below then covers B's too.
        EXPECT_EQ(fa->sharedMesh, fb->sharedMesh);
        EXPECT_EQ(fa->sharedMesh->indices, eager->indices);
        // Fatal, as the loop indexes both meshes by the same count.
        ASSERT_EQ(fa->sharedMesh->VertexCount(), eager->VertexCount());
        for (size_t v = 0; v < eager->VertexCount(); ++v) {
            ASSERT_EQ(fa->sharedMesh->positions[v], eager->positions[v]);
            ASSERT_EQ(fa->sharedMesh->normals[v], eager->normals[v]);
            ASSERT_EQ(fa->sharedMesh->colors[v], eager->colors[v]);
        }
    }
}

TEST(CarModelLibrary, BadLinesAreSkippedAndOutOfRangeIndicesFallBack) {
    auto models = CarModelLibrary::Parse(
        "part box skin 0 0 0 1 1 1\n"       // before any model
        "model 12 Nope\n"                  // index out of range
        "model 4 Test\n"
        "skins #FF0000 #00FF00\n"          // too few: padded to five
        "part box skin 0 0 0 1 one 1\n"    // unreadable number
        "part box skin 0 0.5 0 1 1 1\n"
        "collider -1 1 1\n"                // kept default
        "point Nose 0 0 1\n",
        "test");
    // Only model 4 survives. The part before any model has no owner, and the rejected "model 12"
    // adds no entry.
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0].index, 4);
    // Of the two part lines under model 4, the one with "one" for a number is dropped whole
    // instead of being read as zero.
    EXPECT_EQ(models[0].parts.size(), 1u);
    EXPECT_EQ(models[0].skins.size(), 5u);
    EXPECT_GT(models[0].colliderSize.x, 0);
    // A stored skin or car beyond the tables still paints a car.
    EXPECT_EQ(CarModelLibrary::SkinMaterial(3, 9), CarModelLibrary::SkinMaterial(3, 4));
    // Both indices are clamped at the low end too: car -2 becomes 0 and skin -1 becomes 0.
    EXPECT_EQ(CarModelLibrary::SkinMaterial(-2, -1), CarModelLibrary::SkinMaterial(0, 0));
    ASSERT_NE(CarModelLibrary::Find(42), nullptr);
}

// The only check is that the picture was saved; how the cars look is left to the eye.
// ARENA_SHOT_DIR chooses the folder, otherwise it is "shots" in the build directory.
TEST(CarModelLibrary, ShowroomPicture) {
    const char* env = std::getenv("ARENA_SHOT_DIR");
    std::string dir = env ? env : std::string(ARENA_BINARY_DIR) + "/shots";
    std::filesystem::create_directories(dir);
    World world;
    AppOptions o;
    o.headless = true;
    o.windowWidth = 750;
    o.windowHeight = 1334;
    o.screenshot = dir + "/cars.png";
    Display display(o, true);
    display.renderer().Install(world);
    display.UpdateScreenSize();
    auto* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    auto* c = cam->AddComponent<Camera>();
    c->fieldOfView = 40;
    c->backgroundColor = Color::Hex(0x8FD3FF);
    cam->transform()->SetPosition({0, 16, -14});
    // After the position is set, since the direction to the target depends on where the camera
    // stands.
    cam->transform()->LookAt(Vector3(0, 0, 0.5f));
    auto* sun = GameObject::Create("Sun");
    sun->AddComponent<Light>();
    sun->transform()->SetEulerAngles({50, -30, 0});
    for (int n = 0; n < 10; ++n) {
        auto* car = GameObject::Create("GameCar_" + std::to_string(n));
        CarModelLibrary::BuildModel(*car, n, n % 5);
        // Two columns and five rows: car 7 stands at x = 1 * 4 - 2 = 2 and z = 9 - 3 * 4.5 = -4.5.
        // The integer division n / 2 puts each pair in one row.
        car->transform()->SetPosition({float(n % 2) * 4.0f - 2.0f, 0, 9.0f - float(n / 2) * 4.5f});
        car->transform()->SetEulerAngles({0, 200, 0});
    }
    world.Frame(1.0f / 60);
    display.renderer().afterFrame = nullptr;
    display.renderer().Render(Screen::width(), Screen::height());
    EXPECT_TRUE(display.renderer().SaveLastFrame(o.screenshot));
}

// The triangles a car's parts hide inside each other are left out of its meshes: fewer of them,
// and from every side, above and below, the same pixels as the whole parts.
using arena_test::GLTest;

TEST_F(GLTest, CarMeshesLeaveOutOnlyWhatTheirOwnPartsHide) {
    Matrix4x4 view = Matrix4x4::identity(), proj = Matrix4x4::Perspective(40, 1, 0.1f, 50);
    MaterialParams paint, trimColour;
    paint.color = Color::Hex(0x1E88E5);
    // Draws body and trim in one frame and returns a copy of the pixels, so the next call can
    // overwrite the buffer without changing this result.
    auto picture = [&](const Mesh& body, const Mesh& trim, float pitch, float yaw) {
        // The translation applies first, so the car turns about a point 0.5 above its origin, and
        // that point stays 4.5 in front of the camera at every angle.
        Matrix4x4 model = Matrix4x4::TRS({0, 0, 4.5f}, Quaternion::Euler(pitch, yaw, 0), Vector3::one()) *
                          Matrix4x4::Translate({0, -0.5f, 0});
        device->BeginFrame(96, 96);
        device->Clear(Color::black());
        device->DrawMesh(body, model, view, proj, paint, {});
        device->DrawMesh(trim, model, view, proj, trimColour, {});
        device->EndFrame();
        Read();
        return pixels;
    };
    size_t whole = 0, cut = 0;
    for (int n = 0; n < CarModelLibrary::kModelCount; ++n) {
        const CarModelDef* def = CarModelLibrary::Find(n);
        ASSERT_NE(def, nullptr);
        Mesh fullBody, fullTrim, body, trim;
        // The last argument keeps the hidden triangles; the call below leaves it at its default,
        // which drops them.
        CarModelLibrary::BuildMeshes(*def, fullBody, fullTrim, true);
        CarModelLibrary::BuildMeshes(*def, body, trim);
        ASSERT_TRUE(body.IsValid() && trim.IsValid());
        whole += fullBody.TriangleCount() + fullTrim.TriangleCount();
        cut += body.TriangleCount() + trim.TriangleCount();
        // Five pitches and eight yaws give 40 views of each model. The pixels must be equal
        // without tolerance, so one wrongly dropped triangle that shows in a view fails.
        for (float pitch : {-60.0f, -15.0f, 20.0f, 55.0f, 85.0f})
            for (float yaw = 0; yaw < 360; yaw += 45)
                EXPECT_EQ(picture(body, trim, pitch, yaw), picture(fullBody, fullTrim, pitch, yaw))
                    << "model " << n << " seen at pitch " << pitch << ", yaw " << yaw;
    }
    // Without this a build that dropped nothing would pass the picture comparison. The tenth is
    // asked of all models together, so a single model may save less.
    EXPECT_LT(double(cut), 0.9 * double(whole));
}
