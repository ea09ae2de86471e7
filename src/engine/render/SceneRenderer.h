#pragma once
// The render system: each frame (World FramePhase::Render) it draws every enabled camera by depth
// (opaque renderers, then transparent ones and particles back to front), the interface canvases
// bound to a camera right after that camera, and the overlay canvases after all cameras. A
// camera shown through a CameraView draws where the view stands in the interface's order, so a
// screen's 3D model sits in that screen and whatever opens above the screen covers it.
// Interface sprites are rasterised from their resource path once and kept as textures; glyphs
// come from the font's atlas at the size they are drawn.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/render/Mesh.h"
#include "engine/render/RenderDevice.h"
#include "engine/ui/UIDrawList.h"

namespace engine {

class Camera;
class Canvas;
class Texture;
class World;

class SceneRenderer {
public:
    explicit SceneRenderer(RenderDevice& device);

    // Renders every frame of the world at the engine Screen's size.
    void Install(World& world);
    // One frame of width x height pixels now.
    void Render(int width, int height);
    // The last frame to a PNG file; false (logged) when the device keeps no pixels.
    bool SaveLastFrame(const std::string& path);
    // Saves the next frame rendered, right after it is drawn; done (when given) hears whether it was written.
    void CaptureNextFrame(const std::string& path, std::function<void(bool saved)> done = {}) {
        capturePath_ = path;
        captureDone_ = std::move(done);
    }
    // Called after each frame is drawn (the app swaps the window here).
    std::function<void()> afterFrame;

    RenderDevice& device() { return device_; }
    const UIDrawList& lastDrawList() const { return list_; }
    // The sprite at path as a texture, rasterised on first use.
    const Texture* SpriteTexture(const std::string& path);
    size_t CachedSpriteCount() const { return sprites_.size(); }
    long long framesRendered() const { return frames_; }

private:
    void DrawCamera(Camera& cam, int width, int height);
    void DrawItems(const std::vector<const UIDrawItem*>& items, int width, int height);
    void DrawView(const UIDrawItem& item, int width, int height);
    void DrawPolygon(const UIDrawItem& item, const Texture* texture, const Rect& uv, int width, int height);

    RenderDevice& device_;
    UIDrawList list_;
    std::map<std::string, std::shared_ptr<Texture>> sprites_;
    std::map<const Canvas*, std::vector<const UIDrawItem*>> byCanvas_;
    Mesh polygon_;
    std::string capturePath_;
    std::function<void(bool)> captureDone_;
    long long frames_ = 0;
    bool depthClearedForUi_ = false;
    // The frame system holds it weakly, so a renderer that goes before its world draws no more.
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace engine
